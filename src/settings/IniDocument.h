#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace ini {

// The bytes of a profile file, looked up and edited line by line. An edit rewrites only the line
// it changes or inserts, so comments, unknown lines and line ends survive untouched.
class IniDocument {
  public:
    explicit IniDocument(QByteArray bytes = {});

    const QByteArray& Bytes() const { return m_bytes; }

    // Trimmed value of the first matching key in the first matching section.
    std::optional<QString> Value(QStringView section, QStringView key) const;

    // The caller passes names that form a valid key line; the value must hold no line break.
    void SetValue(QStringView section, QStringView key, QStringView value);

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        qsizetype begin = 0;
        qsizetype contentEnd = 0;  // before "\n", "\r\n" or "\r"
        qsizetype next = 0;        // start of the following line
        Kind kind = Kind::Other;
        qsizetype nameBegin = 0;
        qsizetype nameEnd = 0;
        qsizetype valueBegin = 0;
        qsizetype valueEnd = 0;
    };

    void Parse();
    Line Classify(qsizetype begin, qsizetype contentEnd, qsizetype next) const;
    bool NameIs(const Line& line, QStringView name) const;
    std::optional<std::size_t> FindSection(QStringView section) const;
    QByteArray LineEnd() const;
    void InsertAfter(std::size_t index, const QByteArray& text);

    QByteArray m_bytes;
    std::vector<Line> m_lines;
};

}  // namespace ini
