#pragma once

#include <cstdlib>
#include <string>

namespace plumora::test {

// Sets an environment variable for the life of the object, then puts the
// old value back (or removes the variable if it was not set).
class TScopedEnv {
public:
    TScopedEnv(const char* name, const char* value) : Name_(name) {
        if (const char* old = std::getenv(name)) {
            Old_ = old;
            HadOld_ = true;
        }
        setenv(name, value, /*overwrite*/ 1);
    }
    ~TScopedEnv() {
        if (HadOld_)
            setenv(Name_, Old_.c_str(), 1);
        else
            unsetenv(Name_);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* Name_;
    std::string Old_;
    bool HadOld_ = false;
};

}  // namespace plumora::test
