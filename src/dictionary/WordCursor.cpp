#include "dictionary/WordCursor.h"

#include "dictionary/SchemaNames.h"
#include "text/Collation.h"

namespace {

QString Column(const QString& limba, const QString& dia) {
    const QString column = SchemaNames::HeadwordColumn(dia);
    return limba == QLatin1String("1") ? column : QStringLiteral("cuvint");
}

std::string Sql(const QString& limba, const QString& dia, bool fromKey) {
    const QString column = Column(limba, dia);
    const QString where =
        fromKey ? QStringLiteral(" WHERE ") + column + QStringLiteral(" >= ?1") : QString();
    return (QStringLiteral("SELECT Id, ") + column + QStringLiteral(" FROM ") +
            SchemaNames::Name("lista", limba) + where + QStringLiteral(" ORDER BY ") + column +
            QStringLiteral(", Id LIMIT 1"))
        .toStdString();
}

}  // namespace

WordCursor::WordCursor(Database& db, const QString& limba, const QString& dia)
    : m_first(db.Prepare(Sql(limba, dia, false))), m_atLeast(db.Prepare(Sql(limba, dia, true))) {
    First();
}

void WordCursor::First() {
    m_id.clear();
    m_headword.clear();
    if (m_first.Reset().Step()) {
        m_id = QString::number(m_first.ColumnInt(0));
        m_headword = m_first.ColumnText(1);
    }
}

bool WordCursor::PositionOnPrefix(const QString& key) {
    try {
        m_atLeast.Reset().Bind(1, key);
        if (!m_atLeast.Step()) return false;
        const std::u32string weights = Collation::Key(key);
        if (Collation::ComparePrefix(m_atLeast.ColumnUtf8(1), weights) != 0) return false;
        m_id = QString::number(m_atLeast.ColumnInt(0));
        m_headword = m_atLeast.ColumnText(1);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}
