#pragma once

#include "core/NConfigStore.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace corvane::ui
{

// The configuration store as a per-user INI file: "<config home>/Ardentis/Corvane 2.ini"
// ($XDG_CONFIG_HOME or ~/.config). A file that cannot be parsed is moved aside to
// "<name>.corrupt" (so nothing the user had is destroyed) and the program starts from
// the defaults; so is one that the program cannot have written: larger than 1 MB, not
// text (NUL bytes, not UTF-8) or not a regular file.
class QtConfigStore : public NConfigStore
{
public:
    QtConfigStore();
    // A store on an explicit file, for tests and tools.
    explicit QtConfigStore(const QString& iniPath);
    ~QtConfigStore() override;

    uint32_t GetInt(std::string_view section, std::string_view key,
                    uint32_t defaultValue) const override;
    void WriteInt(std::string_view section, std::string_view key, uint32_t value) override;
    std::u16string GetText(std::string_view section, std::string_view key,
                           std::u16string_view defaultValue) const override;
    void WriteText(std::string_view section, std::string_view key,
                   std::u16string_view text) override;

    QString fileName() const;
    void sync();

private:
    static void moveAside(const QString& path);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace corvane::ui
