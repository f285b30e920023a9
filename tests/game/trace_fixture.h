#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "json_writer.h"
#include "trace_session.h"
#include "trace_window.h"

namespace plumora::test {

// One printed line as a JSON object.
inline QJsonObject Parse(const std::string& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    return doc.object();
}

// Reading a parsed state line.
inline QJsonObject Actor(const QJsonObject& state, const char* name) {
    return state["actors"].toObject()[name].toObject();
}
inline double X(const QJsonObject& state, const char* name) { return Actor(state, name)["X"].toDouble(); }
inline double Y(const QJsonObject& state, const char* name) { return Actor(state, name)["Y"].toDouble(); }
inline bool Alive(const QJsonObject& state, const std::string& flag) {
    return state["alive"].toObject()[QString::fromStdString(flag)].toBool();
}
inline int Dir(const QJsonObject& state, const char* name) { return state["dirs"].toObject()[name].toInt(); }
inline QStringList Strings(const QJsonObject& state, const char* key) {
    QStringList out;
    for (const QJsonValue& v : state[key].toArray()) out << v.toString();
    return out;
}
inline QStringList Sounds(const QJsonObject& state) { return Strings(state, "sounds"); }
inline QStringList Messages(const QJsonObject& state) { return Strings(state, "messages"); }

// A fresh game window driven through the trace tool's commands; every state
// line is parsed back from the JSON the tool prints.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { Window_ = std::make_unique<trace::TTraceWindow>(); }
    void TearDown() override { Window_.reset(); }

    // Runs one command and returns its output lines.
    std::vector<std::string> Run(const std::string& command) {
        return Window_->Session().Execute(command);
    }

    // Runs commands that print nothing (set, new); fails on any output.
    void Do(std::initializer_list<std::string> commands) {
        for (const std::string& c : commands) {
            const auto out = Run(c);
            EXPECT_TRUE(out.empty()) << c << " printed " << (out.empty() ? "" : out.front());
        }
    }

    // One tick with these keys held; the state after it.
    QJsonObject Tick(const std::string& keys = "") {
        const auto out = Run(keys.empty() ? "tick" : "tick " + keys);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? QJsonObject() : Parse(out.front());
    }

    // N ticks; the state after each.
    std::vector<QJsonObject> Ticks(int n, const std::string& keys = "") {
        std::vector<QJsonObject> states;
        for (const std::string& line : Run("ticks " + std::to_string(n) + (keys.empty() ? "" : " " + keys)))
            states.push_back(Parse(line));
        EXPECT_EQ(states.size(), size_t(n));
        return states;
    }

    QJsonObject State() { return Parse(Run("state").at(0)); }
    trace::TTraceSession& Session() { return Window_->Session(); }

    // Puts the bird right over a worm (the worm first moved to X 200, the
    // tigers sent off to the left, where they need many ticks to come back)
    // and runs one tick: the bird's pass finds the worm before the worm moves.
    QJsonObject EatWorm(const std::string& worm) {
        const double wormY = Y(State(), worm.c_str());
        Do({"set " + worm + ".X 200", "set Tiger1.X -100", "set Tiger2.X -200",
            "set Bird.X " + std::to_string(200 - 29), "set Bird.Y " + trace::NumberText(wormY - 28)});
        return Tick();
    }

    // Takes the bird over the right edge to the next stage with the Right key.
    QJsonObject WalkRight() {
        Do({"set Bird.X 549", "set Bird.Y 10"});
        return Tick("R");
    }

private:
    std::unique_ptr<trace::TTraceWindow> Window_;
};

}  // namespace plumora::test
