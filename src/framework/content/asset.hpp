#pragma once

#include <string>
#include <utility>

namespace framework {

/// Something a ContentManager loads. Assets are shared; Dispose gives up the memory behind one at once, after
/// which those who still hold it draw or play nothing.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    /// May be called more than once.
    virtual void Dispose() = 0;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace framework
