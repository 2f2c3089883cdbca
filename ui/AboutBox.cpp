// The texts of the About and description boxes, shown through the window system's message box.
#include "ui/AboutBox.h"

#include "platform/WindowSystem.h"

namespace avix {

std::string AboutBox::text()
{
    const char* const lines[] = {
        nullptr, // the author line
        "",
        "This program is available for both",
        "",
        " ver 1.0 - Windows 3.1(16-bit) and",
        " ver 1.1 - Win 9 X/NT (32-bit)",
        "Remember to Read the help file!              ",
        "",
        "To send your LARGE contributions",
        "          or just drop a note :-)",
        "             contact me at:",
        "",
        nullptr, // the contact line
    };
    std::string text;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (i > 0)
            text += "\r\n";
        if (i == 0)
            text += std::string("   Written by ") + kAuthor + ".";
        else if (i + 1 == std::size(lines))
            text += std::string("  E-mail: ") + kContact;
        else
            text += lines[i];
    }
    return text;
}

std::string AboutBox::descriptionText()
{
    return "This sample screen shows how you place the different letters on the grid."
           " A match is made whenever there is an Avix in any direction."
           "\r\r"
           "click the 'S' and 'O' buttons in the centre just above the grid to select a"
           " letter to be placed on the grid. You can also use the mouse buttons for the"
           " different letters; S = Left Click / O = Right Click (See the Options menu)."
           "\r\r"
           "Press F1 at the main game for MORE help!";
}

std::string AboutBox::noBrowserText()
{
    return std::string("No web browser could be started to open the Avix home page.\r\n\r\n"
                       "Its address, to copy into a browser:\r\n\r\n")
           + kHomePage;
}

void AboutBox::show(WindowSystem& windows, QWidget* owner)
{
    windows.messageBox(owner, text(), kTitle, MessageStyle::Information);
}

void AboutBox::showDescription(WindowSystem& windows, QWidget* owner)
{
    windows.messageBox(owner, descriptionText(), kDescriptionTitle, MessageStyle::Question);
}

} // namespace avix
