// One channel of the in-game chat: its name, its members (the first is the operator), every line it received and
// whether any arrived unseen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CChatWindow;

class CChatChannel
{
public:
	CChatChannel(CChatWindow& owner, std::string name, std::vector<int32_t> members, bool permanent, int32_t id);

	// Appends the users that are not members yet and announces each in this channel.
	void AddMembers(const std::vector<int32_t>& ids);
	// The host's members in the host's order, newcomers announced; members the host did not list yet (they joined
	// here before the host's list arrived) follow them.
	void TakeMembers(const std::vector<int32_t>& ids);
	// Takes the user out and announces why: left, disconnected, or removed by another user. Nothing for a non-member.
	void RemoveMember(int32_t id, int32_t by, bool disconnected);
	bool IsMember(int32_t id) const;
	// The first member, -1 without members; permanent channels have none.
	int32_t GetOperator() const;

	const std::string& GetName() const { return m_Name; }
	const std::vector<int32_t>& GetMembers() const { return m_Members; }
	bool IsPermanent() const { return m_Permanent; }
	// Lines of a permanent channel reach every player, also those who are not its members.
	bool ReachesEveryone() const { return m_Permanent; }
	int32_t GetId() const { return m_Id; }
	void SetId(int32_t id) { m_Id = id; }
	const std::deque<std::string>& GetLines() const { return m_Lines; }
	void AddLine(std::string line) { m_Lines.push_back(std::move(line)); }
	bool IsUnread() const { return m_Unread; }
	void SetUnread(bool unread) { m_Unread = unread; }

private:
	// Adds a notice line and refreshes the lists when this channel is shown.
	void Announce(const std::string& notice);

	CChatWindow& m_Owner;
	std::string m_Name;
	std::vector<int32_t> m_Members;
	bool m_Permanent;
	int32_t m_Id;
	std::deque<std::string> m_Lines;
	bool m_Unread = false;
};
