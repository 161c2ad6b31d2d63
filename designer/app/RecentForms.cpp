/*
 * Keeps the recent list in memory and mirrors it to the settings store. load() has to run before
 * the first add(), or add() overwrites the stored list with one that holds only the new path.
 */
#include "designer/app/RecentForms.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>

namespace {

// QSettings cannot be copied, so this relies on the result being built in place; each temporary
// writes its changes out when it is destroyed.
QSettings settings() {
    return QSettings(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
}

} // namespace

void RecentForms::load() {
    m_paths.clear();
    for (const QString& path : settings().value("recentForms").toStringList()) {
        if (static_cast<int>(m_paths.size()) < RECENT_FORM_COUNT && !path.isEmpty())
            m_paths.push_back(path.toStdString());
    }
}

bool RecentForms::add(const std::string& path) {
    if (path.empty() || (!m_paths.empty() && m_paths.front() == path))
        return false;
    // With A, B, C, D listed, adding C gives C, A, B, D; adding E gives E, A, B, C and drops D.
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (static_cast<int>(m_paths.size()) > RECENT_FORM_COUNT)
        m_paths.resize(RECENT_FORM_COUNT);
    QStringList list;
    for (const std::string& p : m_paths)
        list.push_back(QString::fromStdString(p));
    settings().setValue("recentForms", list);
    return true;
}

std::string RecentForms::menuText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_paths.size()))
        return {};
    return "&" + std::to_string(index + 1) + " " + m_paths[static_cast<std::size_t>(index)];
}

QByteArray RecentForms::windowGeometry() {
    return settings().value("windowGeometry").toByteArray();
}

void RecentForms::setWindowGeometry(const QByteArray& geometry) {
    settings().setValue("windowGeometry", geometry);
}
