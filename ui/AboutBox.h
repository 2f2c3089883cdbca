// The About box, the sample screen's description box, and the program's author, contact and home page.
#pragma once

#include <string>

class QWidget;

namespace avix {

class WindowSystem;

class AboutBox {
public:
    static constexpr const char* kAuthor = "the Avix developers";
    static constexpr const char* kContact = "avix@example.org";
    // The page "Go To My Website" opens.
    static constexpr const char* kHomePage = "https://avix.example.org/";

    static constexpr const char* kTitle = "About Avix";
    static constexpr const char* kDescriptionTitle = "Sample screen description";
    static constexpr const char* kNoBrowserTitle = "No web browser";

    // When no browser could be started for the home page: the page's address, to copy.
    static std::string noBrowserText();

    // The thirteen lines of the About box, joined by carriage return and line feed.
    static std::string text();
    // What the sample screen's picture shows; its line breaks are single carriage returns.
    static std::string descriptionText();

    // Modal, with the information icon: returns when the player has pressed OK.
    static void show(WindowSystem& windows, QWidget* owner);
    // Modal, with the question icon.
    static void showDescription(WindowSystem& windows, QWidget* owner);
};

} // namespace avix
