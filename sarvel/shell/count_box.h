#pragma once
// A count box: one line of read-only text in a box with a line edit's look (the style's sunken
// frame on the palette's base). A new text repaints the text's place inside the frame only: while
// a run goes the counts change several times a second, and a line edit repaints its whole box,
// frame and all, for every new text.
#include <QString>
#include <QWidget>

namespace sarvel::shell {

class CaixaComptes : public QWidget {
  Q_OBJECT
 public:
  explicit CaixaComptes(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  // Inside the frame: what a new text repaints.
  QRect Interior() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace sarvel::shell
