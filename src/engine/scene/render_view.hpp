#pragma once

#include <string>

namespace engine {

/// Something that `GraphicsUtility` draws every frame, in ascending draw order.
class IRenderView {
public:
    /// A view that is still registered is removed.
    virtual ~IRenderView();

    virtual const std::string& GetName() const = 0;
    virtual int GetDrawOrder() const = 0;
    virtual void Draw() = 0;
};

}  // namespace engine
