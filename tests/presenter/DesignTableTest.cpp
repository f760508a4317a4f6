// The design table as a screen reader needs it. On Windows a field is named
// by the static text just before it in the window's order, which the Win32
// window takes from the table (images apart, which it creates last): every
// field must come right after its label. The controls whose caption says
// nothing of them carry a name of their own.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "presenter/FormDesign.h"
#include "presenter/InputFormDesign.h"

namespace {

namespace design = presenter::design;

// Both windows' tables: the builder window's and the InputBox Builder's.
const std::span<const design::Control> kTables[] = {design::kControls, design::kInputControls};

bool hasWords(std::string_view text) {
    int letters = 0;
    for (const char c : text) {
        letters = std::isalpha(static_cast<unsigned char>(c)) ? letters + 1 : 0;
        if (letters >= 2) return true;
    }
    return false;
}

TEST(DesignTable, EveryFieldComesRightAfterItsLabel) {
    for (const std::span<const design::Control> table : kTables) {
        std::vector<const design::Control*> order;  // as the Win32 window creates them
        for (const design::Control& c : table)
            if (c.kind != design::Kind::Image) order.push_back(&c);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const design::Control& field = *order[i];
            if (field.kind != design::Kind::TextBox && field.kind != design::Kind::MultiLineTextBox)
                continue;
            SCOPED_TRACE(std::string(field.name));
            ASSERT_GT(i, 0U);
            const design::Control& label = *order[i - 1];
            EXPECT_EQ(label.kind, design::Kind::Label);
            EXPECT_EQ(label.container, field.container);
            EXPECT_EQ(label.tab + 1, field.tab);
            EXPECT_TRUE(hasWords(label.caption)) << label.caption;
        }
    }
}

TEST(DesignTable, ControlsWithoutAWordOfCaptionHaveANameOfTheirOwn) {
    for (const std::span<const design::Control> table : kTables) {
        for (const design::Control& c : table) {
            SCOPED_TRACE(std::string(c.name));
            const bool speaksForItself = c.kind == design::Kind::Label ||
                                         c.kind == design::Kind::Frame || hasWords(c.caption) ||
                                         c.kind == design::Kind::TextBox ||
                                         c.kind == design::Kind::MultiLineTextBox;
            if (!speaksForItself) {
                EXPECT_TRUE(hasWords(design::accessibleName(c)));
            }
            // A picture is named by what it shows, not by its frame.
            if (c.kind == design::Kind::Image) {
                EXPECT_EQ(design::accessibleName(c), design::pictureMeaning(c.picture));
            }
        }
    }
}

}  // namespace
