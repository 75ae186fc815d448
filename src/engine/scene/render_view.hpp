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
    /// Plans the next Draw, which follows before the frame ends; true when that Draw will cover every pixel
    /// of the back buffer with opaque colour, so that the frame need not be cleared first.
    virtual bool PlanDraw() { return false; }
    virtual void Draw() = 0;
};

}  // namespace engine
