#pragma once

#include <QString>
#include <chrono>

#include "platform/PrimarySelection.h"

// The primary selection on Wayland through wl-clipboard's wl-paste, which reads it through the
// compositor's data-control protocol where there is one, so whoever has the focus. Each read is
// one wl-paste run, ended when it overruns the limit.
class WlPastePrimarySelection final : public PrimarySelectionReader {
  public:
    static constexpr std::chrono::milliseconds kDefaultLimit{300};

    explicit WlPastePrimarySelection(QString program = QStringLiteral("wl-paste"),
                                     std::chrono::milliseconds limit = kDefaultLimit);

    PrimarySelectionRead Read() override;

  private:
    QString m_program;
    std::chrono::milliseconds m_limit;
};
