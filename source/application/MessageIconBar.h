// The icons of the messages waiting for the player, one group per message category; a group keeps its newest
// icons and lets the oldest go when it grows past its size.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

class CMessageIcon;

class CMessageIconBar
{
public:
	static constexpr std::size_t MAX_ICONS = 25;
	using Group = std::deque<std::unique_ptr<CMessageIcon>>;

	CMessageIconBar();
	~CMessageIconBar();
	CMessageIconBar(const CMessageIconBar&) = delete;
	CMessageIconBar& operator=(const CMessageIconBar&) = delete;

	// Joins the icon's group at the end; the group's oldest icon is dismissed and goes when there are too many.
	void Add(std::unique_ptr<CMessageIcon> icon);
	// Once a frame: the icons that were opened, dismissed or expired go.
	void Update();
	// The group of that name; empty when it has no icons.
	const Group& GetGroup(const std::string& name) const;

private:
	std::map<std::string, Group> m_Groups;
};
