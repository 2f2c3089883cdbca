// The main window's window system: every modal box and dialog it opens holds the game while it
// is up, as the pause box does, and the game goes on when the last of them has closed.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/WindowSystem.h"

namespace avix {

class HoldingWindowSystem final : public WindowSystem {
public:
    // `opened` runs as each modal window opens, `closed` as it closes, on every way out.
    HoldingWindowSystem(WindowSystem& windows, std::function<void()> opened, std::function<void()> closed)
        : windows_(windows)
        , opened_(std::move(opened))
        , closed_(std::move(closed))
    {
    }

    void messageBox(QWidget* owner, const std::string& text, const std::string& title, MessageStyle style) override
    {
        const Held held(*this);
        windows_.messageBox(owner, text, title, style);
    }
    bool askYesNo(QWidget* owner, const std::string& text, const std::string& title) override
    {
        const Held held(*this);
        return windows_.askYesNo(owner, text, title);
    }
    CheckedAnswer askYesNoWithCheck(QWidget* owner, const std::string& text, const std::string& title,
                                    const std::string& checkCaption) override
    {
        const Held held(*this);
        return windows_.askYesNoWithCheck(owner, text, title, checkCaption);
    }
    void runModal(QDialog& dialog) override
    {
        const Held held(*this);
        windows_.runModal(dialog);
    }
    void endProgram() override { windows_.endProgram(); }
    bool placesWindows() const override { return windows_.placesWindows(); }

private:
    // Holds for as long as it lives, whatever the modal loop throws.
    struct Held {
        explicit Held(HoldingWindowSystem& owner) : owner_(owner) { owner_.opened_(); }
        ~Held() { owner_.closed_(); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        HoldingWindowSystem& owner_;
    };

    WindowSystem& windows_;
    std::function<void()> opened_;
    std::function<void()> closed_;
};

} // namespace avix
