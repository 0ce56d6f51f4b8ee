/*
 * Queues message icons by category, oldest in front, and sweeps out the inactive ones on each
 * update.
 */
#include "application/MessageIconBar.h"

#include "gamestate/MessageIcon.h"

#include <algorithm>

// Defaulted here, where CMessageIcon is complete, as unique_ptr needs the full type to delete the
// icons.
CMessageIconBar::CMessageIconBar() = default;

CMessageIconBar::~CMessageIconBar() = default;

void CMessageIconBar::Add(std::unique_ptr<CMessageIcon> icon)
{
	Group& group = m_Groups[icon->GetIconGroup()];
	group.push_back(std::move(icon));
	// The 26th icon pushes out the first.
	if (group.size() <= MAX_ICONS)
		return;
	group.front()->Dismiss();
	group.pop_front();
}

void CMessageIconBar::Update()
{
	for (auto& [name, group] : m_Groups)
		std::erase_if(group, [](const std::unique_ptr<CMessageIcon>& icon) {
			icon->AdvanceFrame();
			return !icon->IsActive();
		});
}

const CMessageIconBar::Group& CMessageIconBar::GetGroup(const std::string& name) const
{
	// An unknown name gets this shared empty group, so a lookup adds no entry to the map.
	static const Group none;
	const auto found = m_Groups.find(name);
	return found == m_Groups.end() ? none : found->second;
}
