// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/ButtonPanelStyle.h"
#include "PanelBackground.h"
#include "WindowFixture.h"
#include "app/qt/WidenedPanel.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

using namespace kvarnel;

namespace {

// A button's panel, drawn narrow at first and reused afterwards, put in
// place widened, has the pixels Fusion draws: at the window's sizes and at
// widths about the narrow panel's, in every state a button shows, as a
// default button, in two palettes, at odd places, over nothing and over
// many colours.
TEST(ButtonPanelStyle, PanelsHaveThePixelsFusionDraws)
{
    ASSERT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    constexpr int narrow = kNarrowPanelWidth;
    const QSize sizes[] = { { 137, 25 }, { 153, 25 }, { 129, 25 }, { 281, 28 }, { 281, 29 },
        { narrow - 1, 25 }, { narrow, 25 }, { narrow + 1, 25 }, { narrow + 2, 7 }, { 60, 3 },
        { 75, 60 }, { 400, 1 } };
    const QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Active;
    const QStyle::State states[] = {
        enabled,
        enabled | QStyle::State_MouseOver,
        enabled | QStyle::State_Sunken,
        enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
        enabled | QStyle::State_On,
        QStyle::State_Active,
        QStyle::State_Enabled,
    };
    const QStyleOptionButton::ButtonFeatures features[]
        = { QStyleOptionButton::None, QStyleOptionButton::DefaultButton, QStyleOptionButton::Flat };
    QPalette tinted = QApplication::palette();
    tinted.setColor(QPalette::Button, QColor(250, 200, 120));
    tinted.setColor(QPalette::Highlight, QColor(200, 30, 60));
    const QPoint places[] = { { 0, 0 }, { 3, 5 } };
    const std::optional<QRgb> backgrounds[] = { 0, std::nullopt };
    for (const QImage::Format format :
        { QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32 }) {
        for (const std::optional<QRgb> &background : backgrounds) {
            if (format == QImage::Format_RGB32 && background)
                continue;
            for (const QPalette &palette : { QApplication::palette(), tinted }) {
                for (const QSize &size : sizes) {
                    for (const QStyle::State state : states) {
                        for (const auto feature : features) {
                            for (const QPoint &place : places) {
                                SCOPED_TRACE(std::to_string(format) + ' '
                                    + (background ? "over nothing" : "over colours") + ", "
                                    + std::to_string(size.width()) + 'x'
                                    + std::to_string(size.height()) + " at "
                                    + std::to_string(place.x()) + ',' + std::to_string(place.y())
                                    + ", state " + std::to_string(uint(state)) + ", features "
                                    + std::to_string(uint(feature)));
                                QStyleOptionButton option;
                                option.rect = QRect(place, size);
                                option.state = state;
                                option.features = feature;
                                option.palette = palette;
                                const auto drawn = [&](const QStyle &style) {
                                    QImage image = PanelBackground(
                                        size + QSize(place.x() + 4, place.y() + 4), format,
                                        background);
                                    QPainter painter(&image);
                                    style.drawPrimitive(
                                        QStyle::PE_PanelButtonCommand, &option, &painter);
                                    return image;
                                };
                                const QImage expected = drawn(*fusion);
                                EXPECT_EQ(drawn(*ButtonPanelStyle::shared()), expected);
                                EXPECT_EQ(drawn(*ButtonPanelStyle::shared()), expected) << "reused";
                            }
                        }
                    }
                }
            }
        }
    }
}

class ButtonPanels : public WindowTest { };

// Each push button of the window looks as a plain button of the
// application's style with the same text, font, place and palette does, at
// rest and held down; the glyph button has the same style.
TEST_F(ButtonPanels, ButtonsLookAsPlainButtons)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->BitBtn1->style(), ButtonPanelStyle::shared());
    for (TButton *button : form->findChildren<TButton *>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(button->hasFocus());
        EXPECT_EQ(button->style(), ButtonPanelStyle::shared());
        QPushButton twin(button->parentWidget());
        twin.setAutoDefault(false);
        twin.setFont(button->font());
        twin.setPalette(button->palette());
        twin.setText(button->text());
        twin.setGeometry(button->geometry());
        EXPECT_EQ(button->grab().toImage(), twin.grab().toImage());
        button->setDown(true);
        twin.setDown(true);
        EXPECT_EQ(button->grab().toImage(), twin.grab().toImage()) << "held down";
        button->setDown(false);
    }
}

} // namespace
