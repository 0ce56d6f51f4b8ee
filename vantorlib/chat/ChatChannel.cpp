/*
 * Keeps a channel's member list and turns each change into a notice. AddMembers, TakeMembers and
 * RemoveMember change m_Members first and then call Announce, which adds the line through the
 * owning window and redraws its lists, so these already show the change.
 */
#include "chat/ChatChannel.h"

#include "chat/ChatText.h"
#include "chat/ChatWindow.h"

#include <algorithm>

CChatChannel::CChatChannel(CChatWindow& owner, std::string name, std::vector<int32_t> members, bool permanent, int32_t id)
	: m_Owner(owner)
	, m_Name(std::move(name))
	, m_Members(std::move(members))
	, m_Permanent(permanent)
	, m_Id(id)
{
}

void CChatChannel::AddMembers(const std::vector<int32_t>& ids)
{
	for (const int32_t id : ids)
	{
		if (IsMember(id))
			continue;
		m_Members.push_back(id);
		Announce(ChatLocalise("CHAT_USERJOINEDCHANNEL", {{"NAME", m_Owner.GetUserName(id)}}));
	}
}

void CChatChannel::TakeMembers(const std::vector<int32_t>& ids)
{
	// The copy is needed because the list is replaced below. With {1, 5} here and {2, 1} from the
	// host, 2 is announced, the list becomes {2, 1}, and 5 is put back last: {2, 1, 5}.
	const std::vector<int32_t> local = m_Members;
	AddMembers(ids);
	m_Members = ids;
	for (const int32_t id : local)
	{
		if (!IsMember(id))
			m_Members.push_back(id);
	}
}

void CChatChannel::RemoveMember(int32_t id, int32_t by, bool disconnected)
{
	const auto found = std::find(m_Members.begin(), m_Members.end(), id);
	if (found == m_Members.end())
		return;
	std::string notice;
	if (id != by)
		notice = ChatLocalise("CHAT_USERWASBANNED", {{"NAME", m_Owner.GetUserName(id)}, {"OP", m_Owner.GetUserName(by)}});
	else
		notice = ChatLocalise(disconnected ? "CHAT_USERDISCONNECTED" : "CHAT_USERLEFTCHANNEL", {{"NAME", m_Owner.GetUserName(id)}});
	m_Members.erase(found);
	Announce(notice);
}

bool CChatChannel::IsMember(int32_t id) const
{
	return std::find(m_Members.begin(), m_Members.end(), id) != m_Members.end();
}

int32_t CChatChannel::GetOperator() const
{
	// When the operator leaves, the next member in order takes over.
	return m_Permanent || m_Members.empty() ? -1 : m_Members.front();
}

void CChatChannel::Announce(const std::string& notice)
{
	m_Owner.AddChannelLine(CChatWindow::COLOUR_NOTICE, *this, notice, -1, false);
	if (m_Owner.GetCurrentChannel() == this)
	{
		m_Owner.RefreshUsers();
		m_Owner.RefreshChannels();
	}
}
