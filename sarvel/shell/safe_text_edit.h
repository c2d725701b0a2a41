#pragma once
// A plain-text editor whose paste never fails: the toolkit's editor crashes when the clipboard
// holds data without any text (an empty selection left by another program, a picture only), so
// such data inserts nothing.
#include <QMimeData>
#include <QPlainTextEdit>

namespace sarvel::shell {

class EditorTextSegur : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source != nullptr && source->hasText();
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (source != nullptr && source->hasText()) QPlainTextEdit::insertFromMimeData(source);
  }
};

}  // namespace sarvel::shell
