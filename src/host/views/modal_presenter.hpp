#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "framework/game/overlay.hpp"
#include "host/views/modal.hpp"

namespace framework {
class SpriteBatch;
}

namespace host {

/// Shows the host's modal views over the game and gives the top one all input. The game goes on running
/// beneath them. With none on the screen it costs nothing.
class ModalPresenter final : public Overlay {
public:
    /// The size of the screen in points.
    explicit ModalPresenter(Vector2 screenSize);
    ~ModalPresenter() override;

    Vector2 GetScreenSize() const { return screenSize_; }
    float GetPixelsPerPoint() const;

    /// Shows the modal once those presented before it have gone.
    void Present(std::shared_ptr<Modal> modal);
    /// Shows it at once, over whatever is there: for a modal that another one opens.
    void PresentOnTop(std::shared_ptr<Modal> modal);

    /// Null when none is on the screen.
    Modal* GetTop() const { return shown_.empty() ? nullptr : shown_.back().get(); }

    /// Drops every modal without raising anything. For shutdown.
    void Clear();

    bool IsModal() const override { return !shown_.empty(); }
    void Update(const GameTime& gameTime) override;
    void Draw(GraphicsDevice& device) override;
    bool OnTouch(const TouchLocation& touch) override;
    bool OnKey(Keys key, bool down) override;
    bool OnButton(Buttons button, bool down) override;
    bool OnText(std::string_view text) override;
    bool OnWheel(float notches, Vector2 position) override;

private:
    friend class Modal;
    enum class Command { None, Left, Right, Up, Down, Next, Activate, Back, Backspace, PageUp, PageDown };

    void Remove(Modal& modal);
    bool Run(Command command, bool down);
    void Scroll(float distance);

    Vector2 screenSize_;
    std::vector<std::shared_ptr<Modal>> shown_;
    std::deque<std::shared_ptr<Modal>> waiting_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<Texture2D> white_;
    std::optional<int> touchId_;
    /// The command whose key is down, and the modal that was on top when it went down.
    Command held_ = Command::None;
    std::weak_ptr<Modal> heldIn_;
};

}  // namespace host
