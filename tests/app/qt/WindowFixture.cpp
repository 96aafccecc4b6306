// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "numbers/DecimalSeparator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace kvarnel;

void WindowTest::SetUp()
{
    form = std::make_unique<TForm1>();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::TearDown()
{
    form.reset();
}

void WindowTest::type(TEdit *field, const QString &text)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    ASSERT_EQ(field->text(), text) << "could not type " << text.toStdString();
}

void WindowTest::paste(TEdit *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    ASSERT_EQ(field->text(), text) << "could not paste " << text.toStdString();
}

void WindowTest::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList WindowTest::resultCaptions() const
{
    return { form->Label3->text(), form->Label4->text(), form->Label7->text(),
        form->Label13->text(), form->Label14->text(), form->Label30->text() };
}

QStringList WindowTest::fieldTexts() const
{
    QStringList texts;
    for (TEdit *field : { form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5,
             form->Edit6, form->Edit7, form->Edit8, form->Edit9, form->Edit10 })
        texts << field->text();
    return texts;
}
