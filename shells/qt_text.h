#pragma once
// The text catalogue's texts (common/text_catalogue.h) as the window toolkit's strings, for both
// programs' windows:
//   Tq("Tornar a mesurar")              a plain text, as Tx gives it
//   Tq("La pantalla %1 …", nom)         a message, as Tf gives it; its arguments are the
//                                       toolkit's strings or the standard library's
#include <QString>
#include <string>
#include <string_view>

#include "common/text_catalogue.h"

namespace shells {

inline std::string TextArgument(const QString& s) { return s.toStdString(); }
inline std::string_view TextArgument(std::string_view s) { return s; }

template <typename... Arguments>
QString Tq(std::string_view id, const Arguments&... arguments) {
  if constexpr (sizeof...(Arguments) == 0) {
    return QString::fromStdString(common::Tx(id));
  } else {
    return QString::fromStdString(common::Tf(id, TextArgument(arguments)...));
  }
}

}  // namespace shells
