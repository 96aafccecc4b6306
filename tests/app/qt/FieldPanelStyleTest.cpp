// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/FieldPanelStyle.h"
#include "PanelBackground.h"
#include "WindowFixture.h"
#include "app/qt/WidenedPanel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>
#include <optional>

using namespace kvarnel;

namespace {

// A field's panel, drawn at first (narrow and widened where it is wide)
// and copied afterwards, in every state, in two palettes and at odd
// places, has the pixels Fusion draws: over plain backgrounds (opaque,
// translucent, transparent) in both formats a window is drawn in, and over
// a many-coloured one.
TEST(FieldPanelStyle, PanelsHaveThePixelsFusionDraws)
{
    ASSERT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyle::State states[] = {
        QStyle::State_Enabled | QStyle::State_Active,
        QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus,
        QStyle::State_Enabled,
        QStyle::State_Active,
    };
    // The window's sizes, small ones, and widths about the narrow panel's.
    const QRect places[]
        = { QRect(0, 0, 73, 21), QRect(3, 5, 72, 21), QRect(7, 2, 9, 6), QRect(1, 1, 160, 34),
              QRect(0, 0, kNarrowPanelWidth - 1, 21), QRect(2, 1, kNarrowPanelWidth, 21),
              QRect(0, 3, kNarrowPanelWidth + 1, 12), QRect(4, 0, 300, 3) };
    QPalette tinted = QApplication::palette();
    tinted.setColor(QPalette::Base, QColor(250, 240, 200));
    tinted.setColor(QPalette::Highlight, QColor(200, 30, 60));
    const std::optional<QRgb> backgrounds[]
        = { QApplication::palette().color(QPalette::Window).rgb(), qRgb(20, 90, 200),
              qPremultiply(qRgba(200, 100, 50, 128)), 0, std::nullopt };
    for (const QImage::Format format :
        { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (const std::optional<QRgb> &background : backgrounds) {
            if (format == QImage::Format_RGB32 && background && qAlpha(*background) != 255)
                continue;
            for (const QPalette &palette : { QApplication::palette(), tinted }) {
                for (const QStyle::State state : states) {
                    for (const QRect &place : places) {
                        SCOPED_TRACE(std::to_string(format) + " over "
                            + (background ? std::to_string(*background) : "colours") + ", state "
                            + std::to_string(uint(state)) + " at " + std::to_string(place.x()) + ','
                            + std::to_string(place.y()) + ' ' + std::to_string(place.width()) + 'x'
                            + std::to_string(place.height()));
                        QStyleOptionFrame option;
                        option.rect = place;
                        option.state = state;
                        option.palette = palette;
                        option.lineWidth
                            = fusion->pixelMetric(QStyle::PM_DefaultFrameWidth, &option);
                        const auto drawn = [&](const QStyle &style) {
                            QImage image = PanelBackground(
                                QSize(place.right() + 4, place.bottom() + 4), format, background);
                            QPainter painter(&image);
                            style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter);
                            return image;
                        };
                        const QImage expected = drawn(*fusion);
                        EXPECT_EQ(drawn(*FieldPanelStyle::shared()), expected);
                        EXPECT_EQ(drawn(*FieldPanelStyle::shared()), expected) << "copied";
                    }
                }
            }
        }
    }
}

class FieldPanels : public WindowTest { };

// Without the focus (and so without a cursor), each field of the window
// looks as a plain field of the application's style looks with the same
// text, font, place and palette.
TEST_F(FieldPanels, FieldsLookAsPlainFields)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button2->setFocus(Qt::OtherFocusReason);
    for (TEdit *field : form->findChildren<TEdit *>()) {
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_FALSE(field->hasFocus());
        EXPECT_EQ(field->style(), FieldPanelStyle::shared());
        QLineEdit twin(field->parentWidget());
        twin.setFont(field->font());
        twin.setPalette(field->palette());
        twin.setText(field->text());
        twin.setGeometry(field->geometry());
        twin.setCursorPosition(field->cursorPosition());
        EXPECT_EQ(field->grab().toImage(), twin.grab().toImage());
    }
}

} // namespace
