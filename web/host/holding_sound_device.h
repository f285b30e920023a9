#pragma once

#include <memory>

#include "message_hold.h"
#include "sound_device.h"

namespace plumora {

// A sound device that starts nothing while a message box is open: the
// starts wait in the hold and come when the box is closed. Everything else
// goes straight to the device underneath.
class THoldingSoundDevice final : public TSoundDevice {
public:
    THoldingSoundDevice(std::unique_ptr<TSoundDevice> device, TMessageHold& hold);

    bool Open() override { return Device_ && Device_->Open(); }
    void Close() override;
    bool Playing() const override { return Device_ && Device_->Playing(); }
    std::unique_ptr<TPreparedSound> Prepare(std::span<const uint8_t> wave) override;

private:
    std::unique_ptr<TSoundDevice> Device_;
    TMessageHold& Hold_;
};

}  // namespace plumora
