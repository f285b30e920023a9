#pragma once

// The SDL joystick source over virtual devices the test plugs in, on the
// joystick subsystem started for the test alone.

#include <SDL.h>
#include <gtest/gtest.h>

#include "input.h"
#include "sdl_joystick.h"
#include "sdl_subsystem.h"
#include "virtual_joystick.h"

namespace plumora::test {

class SdlJoystickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sdl.Ok()) << SDL_GetError();
        ASSERT_TRUE(Source.Available());
        // Real devices of the machine would come first in the system's list.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
    }
    TSdlSubsystem Sdl{SDL_INIT_JOYSTICK};  // to plug virtual devices in
    TSdlJoystickSource Source;
    TJoystickReading Reading;
};

}  // namespace plumora::test
