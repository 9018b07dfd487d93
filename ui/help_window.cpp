/*
 * One reusable help window whose plain-text label is refilled and resized by ShowText, which also
 * brings the window forward. OK only hides it, so the text stays until the next one replaces it.
 */
#include "ui/help_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/form_layout.h"

TForm7::TForm7()
{
    setWindowTitle(QStringLiteral("説明"));
    PlaceWindow(this, 84, 123, 569, 291);
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(16, 16);
    Label1->adjustSize();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setGeometry(448, 216, 75, 25);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

void TForm7::ShowText(const std::string& text)
{
    Label1->setText(QString::fromStdString(text));
    Label1->adjustSize();
    show();
    raise();
    activateWindow();
}

void TForm7::BtnOKClick()
{
    hide();
}
