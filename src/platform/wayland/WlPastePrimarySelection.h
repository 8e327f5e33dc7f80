#pragma once

#include <QString>

#include "platform/SelectionSource.h"

// The primary selection on Wayland through wl-clipboard's wl-paste, which reads it through the
// compositor's data-control protocol where there is one, so whoever has the focus. Each read is
// one wl-paste run, ended when it overruns the limit. wl-paste missing, failing or too slow is
// Refused: on Wayland there is nothing else to try.
class WlPastePrimarySelection final : public SelectionSource {
  public:
    explicit WlPastePrimarySelection(QString program = QStringLiteral("wl-paste"));

    Selection Read(std::chrono::milliseconds limit) override;

  private:
    QString m_program;
};
