#pragma once

// Sprites that record what the tree does to them.

#include <functional>
#include <string>
#include <vector>

#include "image_sprite.h"
#include "sprite.h"

namespace plumora::test {

using TEventLog = std::vector<std::string>;

// Logs "step N", "render N", "collide N with M", "accept? N" and "destroy N".
template <class TBase>
class TLogging : public TBase {
public:
    TLogging(TSprite* parent, std::string name, TEventLog* log) : TBase(parent), Name(std::move(name)), Log(log) {}
    ~TLogging() override { Log->push_back("destroy " + Name); }

    void Step(int32_t moveCount) override {
        Log->push_back("step " + Name);
        TBase::Step(moveCount);
    }
    void Render() override {
        Log->push_back("render " + Name);
        TBase::Render();
    }
    void Collide(TSprite* other, bool& done) override {
        Log->push_back("collide " + Name + " with " + NameOf(other));
        if (OnCollide) OnCollide(other, done);
    }
    bool CanCollideWith(TSprite* other) override {
        Log->push_back("accept? " + Name);
        return Accepts && TBase::CanCollideWith(other);
    }

    static std::string NameOf(TSprite* s) {
        auto* logged = dynamic_cast<TLogging*>(s);
        return logged ? logged->Name : "?";
    }

    std::string Name;
    TEventLog* Log;
    bool Accepts = true;
    std::function<void(TSprite* other, bool& done)> OnCollide;
};

using TLoggingSprite = TLogging<TSprite>;
using TLoggingImageSprite = TLogging<TImageSprite>;

// The entries of log that start with prefix, in order.
inline TEventLog Filter(const TEventLog& log, const std::string& prefix) {
    TEventLog out;
    for (const std::string& e : log)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace plumora::test
