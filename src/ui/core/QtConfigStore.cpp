#include "ui/core/QtConfigStore.h"

#include "core/AppIdentity.h"
#include "core/SettingsFileCheck.h"
#include "ui/core/UiText.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

namespace corvane::ui
{
namespace
{
QString settingsKey(std::string_view section, std::string_view key)
{
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
} // namespace

QtConfigStore::QtConfigStore()
  : QtConfigStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
                  QString::fromUtf8(kMakerName) + '/' + QString::fromUtf8(kApplicationName) +
                  QStringLiteral(".ini"))
{
}

QtConfigStore::QtConfigStore(const QString& iniPath)
{
    // Checked before QSettings reads it: QSettings would read a file of any size whole
    // and keep a binary one, rewriting it at the next change.
    if (checkSettingsFile(QFile::encodeName(iniPath).toStdString()))
    {
        moveAside(iniPath);
    }
    m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    if (m_settings->status() == QSettings::FormatError)
    {
        m_settings.reset();
        moveAside(iniPath);
        m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    }
}

QtConfigStore::~QtConfigStore()
{
    m_settings->sync();
}

void QtConfigStore::moveAside(const QString& path)
{
    const QString aside = path + ".corrupt";
    QFile::remove(aside);
    QFile::rename(path, aside);
}

uint32_t QtConfigStore::GetInt(std::string_view section, std::string_view key,
                               uint32_t defaultValue) const
{
    const QVariant value = m_settings->value(settingsKey(section, key));
    if (!value.isValid())
    {
        return defaultValue;
    }
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qulonglong unsignedValue = text.toULongLong(&ok);
    if (ok && unsignedValue <= 0xFFFFFFFFull)
    {
        return static_cast<uint32_t>(unsignedValue);
    }
    // A hand-written negative value ("lang=-1") keeps its 32-bit pattern.
    const qlonglong signedValue = text.toLongLong(&ok);
    if (ok && signedValue >= INT32_MIN && signedValue < 0)
    {
        return static_cast<uint32_t>(static_cast<int32_t>(signedValue));
    }
    return defaultValue;
}

void QtConfigStore::WriteInt(std::string_view section, std::string_view key, uint32_t value)
{
    m_settings->setValue(settingsKey(section, key), QString::number(value));
}

std::u16string QtConfigStore::GetText(std::string_view section, std::string_view key,
                                      std::u16string_view defaultValue) const
{
    const QVariant value = m_settings->value(settingsKey(section, key));
    if (!value.isValid())
    {
        return std::u16string(defaultValue);
    }
    // An unquoted value with commas comes back as a list: the text is the whole line.
    const QString text = value.userType() == QMetaType::QStringList
                             ? value.toStringList().join(',')
                             : value.toString();
    return text.toStdU16String();
}

void QtConfigStore::WriteText(std::string_view section, std::string_view key,
                              std::u16string_view text)
{
    m_settings->setValue(settingsKey(section, key), toQString(text));
}

QString QtConfigStore::fileName() const
{
    return m_settings->fileName();
}

void QtConfigStore::sync()
{
    m_settings->sync();
}

} // namespace corvane::ui
