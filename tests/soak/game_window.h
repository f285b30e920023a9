#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "game_host.h"
#include "main_window.h"
#include "json_writer.h"
#include "trace_session.h"
#include "trace_window.h"

namespace plumora::test {

// A fresh game window, offscreen, driven through the trace tool's session;
// the window itself is reached through the form reference.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window_ = std::make_unique<trace::TTraceWindow>();
        Form_ = dynamic_cast<TForm1*>(Form1);
        ASSERT_NE(Form_, nullptr) << "the trace window is not the game's main window";
    }
    void TearDown() override { Window_.reset(); }

    TForm1& Form() { return *Form_; }
    trace::TTraceSession& Session() { return Window_->Session(); }

    // One tick with these keys held by the session (U, D, L, R, F).
    void Tick(const std::string& keys = "") {
        const auto out = Session().Execute(keys.empty() ? "tick" : "tick " + keys);
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out.front().find("\"error\""), std::string::npos) << out.front();
    }
    void Set(const std::string& name, double value) {
        const auto out = Session().Execute("set " + name + " " + trace::NumberText(value));
        ASSERT_TRUE(out.empty()) << out.front();
    }

private:
    std::unique_ptr<trace::TTraceWindow> Window_;
    TForm1* Form_ = nullptr;
};

}  // namespace plumora::test
