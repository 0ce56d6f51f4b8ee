/*
 * Runs the chat on one machine: it holds the users, channels and history, interprets what the
 * player types and fills the window's lists. Typed text goes through SendText to a message or a
 * slash handler, and what concerns other users is posted as a command; the model changes when such
 * a command executes and calls back into methods such as AddUser or RemoveChannelMember. The first
 * channel is created in the constructor and is the fallback of each FindChannel call, so the
 * channel list must not become empty. Widgets are borrowed pointers that DestroyWindows sets to
 * null, and the model outlives them, so the refresh methods can fill new windows from it.
 */
#include "chat/ChatWindow.h"

#include "chat/ChatCommands.h"
#include "chat/ChatSyncChannel.h"
#include "chat/ChatText.h"
#include "core/InputCodes.h"
#include "core/StringUtils.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/TextWrap.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "gui/WindowsBelowLine.h"
#include "network/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace
{
// The interface file whose reload rebuilds the chat.
const char* const CHAT_GUI_FILE = "interface/chat.gui";

// Keep these in pairs by kind of row, since ClearRows halves the value to find the group: 0 and 1
// give 0 for channel rows, 2 and 3 give 1 for user rows.
enum EChatRowAction
{
	ROW_LEAVE_CHANNEL,
	ROW_SELECT_CHANNEL,
	ROW_WHISPER,
	ROW_KICK,
};

// Holds the one owning pointer; a static inside the function is made at the first call, so it does
// not depend on the order in which other statics start.
std::unique_ptr<CChatWindow>& ChatInstance()
{
	static std::unique_ptr<CChatWindow> instance;
	return instance;
}

std::string ChatLocalTime(const char* format)
{
	const std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	// The result must fit in 31 characters and the closing zero; the longest format used here
	// gives nine, as in "[14:05]: ".
	char text[32] = {};
	std::strftime(text, sizeof(text), format, &local);
	return text;
}

std::string LowerChatName(std::string text)
{
	StringToLower(text);
	return text;
}

CGuiButton* FindChatButton(const CFixedWindow* window, const char* name)
{
	return window != nullptr ? dynamic_cast<CGuiButton*>(window->FindChild(name)) : nullptr;
}

// Looks for an instant text box of that name first and for a button second, which keeps its font;
// with neither, nothing happens.
void SetChatItemText(const CFixedWindow* window, const char* name, const std::string& text)
{
	if (window == nullptr)
		return;
	if (auto* box = dynamic_cast<CInstantTextBox*>(window->Find(GUI_KIND_INSTANT_TEXTBOX, name)))
		box->SetText(text);
	else if (auto* button = FindChatButton(window, name))
		button->SetText(text, button->GetFont());
}
}

CChatWindow* CChatWindow::GetInstance()
{
	return ChatInstance().get();
}

// After the swap the parameter holds the former window, which goes back to the caller, who thereby
// decides when it is destroyed.
std::unique_ptr<CChatWindow> CChatWindow::ReplaceInstance(std::unique_ptr<CChatWindow> window)
{
	std::swap(ChatInstance(), window);
	return window;
}

void DestroyChat()
{
	ChatInstance().reset();
}

CChatWindow::CChatWindow(CSession* owner, CScene* parent, CGuiManager* gui, CGraphics* graphics, const std::vector<std::string>& extraChannels)
	: CFileReloadListener(CHAT_GUI_FILE)
	, m_Owner(owner)
	, m_Parent(parent)
	, m_Gui(gui)
	, m_Graphics(graphics)
	, m_SendListener(this, nullptr, nullptr, nullptr, &CChatWindow::OnSend)
	, m_CloseListener(this, &CChatWindow::HideChat)
	, m_OpenListener(this, &CChatWindow::ShowChat)
	, m_RowListener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CChatWindow::OnRowButton)
{
	FillSlashCommands();
	// This channel must be added first, because FindChannel falls back to the front of the list
	// and AddUser enters new users there. All channels come before Open, as showing the chat needs
	// a current channel.
	AddChannel(ChatLocalise("CHAT_CHANNEL_GENERAL"), {}, true);
	for (const std::string& name : extraChannels)
		AddChannel(name, {}, true);
	Open();
}

CChatWindow::~CChatWindow()
{
	DestroyWindows();
}

void CChatWindow::FillSlashCommands()
{
	// The order matters, since MatchSlashCommand takes the first name that begins with the typed
	// word: "/r" means "/reply" and not "/roll", "/w" means "/whisper". A new entry placed early
	// can take over a short form in use.
	m_SlashCommands = {
		{"/slap", &CChatWindow::OnSlap, ""},
		{"/me", &CChatWindow::OnMe, ""},
		{"/whisper", &CChatWindow::OnWhisper, ""},
		{"/reply", &CChatWindow::OnReply, ""},
		{"/invite", &CChatWindow::OnInvite, ""},
		{"/create", &CChatWindow::OnCreate, ""},
		{"/ban", &CChatWindow::OnKick, ""},
		{"/kick", &CChatWindow::OnKick, ""},
		{"/roll", &CChatWindow::OnRoll, ""},
		{"/?", &CChatWindow::OnHelp, ""},
		{"/help", &CChatWindow::OnHelp, ""},
	};
}

// Lets go of all widgets but leaves users, channels and lines alone. It may run when nothing was
// built or run twice, because each pointer is checked and ends as null.
void CChatWindow::DestroyWindows()
{
	ClearRows(m_ChannelList, ROW_SELECT_CHANNEL);
	ClearRows(m_UserList, ROW_WHISPER);
	ClearRows(m_LineList, -1);
	// ClearRows returns early for a missing list, so the remaining entries are dropped here; they
	// point to buttons that go with the windows.
	m_RowButtons.clear();
	// The editor must forget the listener while the input box still exists, that is before its
	// window is released below.
	if (m_Input != nullptr)
		m_Input->GetEditor().Disconnect(&m_SendListener);
	for (CFixedWindow* window : {m_ChatWindow, m_InboxWindow})
	{
		if (window == nullptr)
			continue;
		window->Hide();
		window->Release();
	}
	m_ChatWindow = m_InboxWindow = nullptr;
	m_Input = nullptr;
	m_ChannelList = m_UserList = m_LineList = nullptr;
}

// Builds both windows anew and fills them from the kept model. If either window cannot be made it
// returns false, and a window that was made stays in its member until the next DestroyWindows.
bool CChatWindow::Rebuild()
{
	DestroyWindows();
	if (m_Gui == nullptr)
		return false;
	m_ChatWindow = m_Gui->CreateWindow("chat_window", m_Parent);
	m_InboxWindow = m_Gui->CreateWindow("chat_inbox_window", m_Parent);
	if (m_ChatWindow == nullptr || m_InboxWindow == nullptr)
		return false;
	BindChatWindow();
	if (CGuiButton* open = FindChatButton(m_InboxWindow, "open"))
		open->Connect(&m_OpenListener);
	// ShowChat hides the inbox window again, so a rebuild ends with the chat open and the inbox
	// closed.
	m_InboxWindow->Show();
	ShowChat();
	return true;
}

// An item the interface does not have, or has as another type, leaves a null pointer here; the
// code that uses these members tests for that.
void CChatWindow::BindChatWindow()
{
	m_Input = dynamic_cast<CEditBox*>(m_ChatWindow->FindChild("chat_input"));
	if (m_Input != nullptr)
	{
		// A reply's "/whisper NAME, " stays for the player to go on with.
		m_Input->SetSelectsGivenText(false);
		m_Input->GetEditor().Connect(&m_SendListener);
	}
	if (CGuiButton* close = FindChatButton(m_ChatWindow, "close"))
		close->Connect(&m_CloseListener);
	m_ChannelList = dynamic_cast<CListBox*>(m_ChatWindow->Find(GUI_KIND_LISTBOX, "channels"));
	m_UserList = dynamic_cast<CListBox*>(m_ChatWindow->Find(GUI_KIND_LISTBOX, "users"));
	m_LineList = dynamic_cast<CListBox*>(m_ChatWindow->Find(GUI_KIND_LISTBOX, "chat"));
}

void CChatWindow::ShowChat()
{
	// Opening the chat counts as having seen the whisper, which ends the blinking of the inbox
	// button.
	m_NewWhisper = false;
	if (m_ChatWindow != nullptr)
	{
		if (m_BelowLine != nullptr)
			m_BelowLine->Keep(*m_ChatWindow);
		else
			m_ChatWindow->KeepBelow(0);
		m_ChatWindow->Show();
		m_ChatWindow->BringToFront();
	}
	if (m_InboxWindow != nullptr)
		m_InboxWindow->Hide();
	if (m_Input != nullptr)
		m_Input->RequestFocus();
	// The mark goes before RefreshChannels, which picks the frame of the channel's button from it.
	GetCurrentChannel()->SetUnread(false);
	RefreshChannels();
	RefreshUsers();
	RefreshLines();
}

void CChatWindow::HideChat()
{
	if (m_ChatWindow != nullptr)
		m_ChatWindow->Hide();
	if (m_InboxWindow != nullptr)
		m_InboxWindow->Show();
}

bool CChatWindow::IsChatShown() const
{
	return m_ChatWindow != nullptr && m_ChatWindow->IsVisible();
}

std::string CChatWindow::GetInputText() const
{
	return m_Input != nullptr ? m_Input->GetEditor().GetRawText() : std::string();
}

// Puts the caret behind the new text, so that the player types on after a prefilled command, a
// completed name or a recalled line.
void CChatWindow::SetInputText(const std::string& text)
{
	if (m_Input == nullptr)
		return;
	m_Input->GetEditor().SetText(text);
	m_Input->GetEditor().CaretToTextEnd();
	m_Input->RefreshText();
}

// The command must come from new and must not be used after the call: without a session it is
// deleted here.
void CChatWindow::Post(CCommand* command)
{
	if (m_Owner != nullptr)
		m_Owner->PostCommand(command);
	else
		delete command;
}

void CChatWindow::PostMessage(const std::string& text, int32_t channel, int colour, bool timeStamp, int32_t receiver)
{
	Post(new CChatTextCommand(text, m_OwnUserId, channel, colour, timeStamp, receiver));
}

void CChatWindow::OnSend()
{
	// The text is copied before the box is emptied. Input made of blanks stays in the box, but
	// SendText still runs and resets the reply mark.
	const std::string text = StringTrim(GetInputText());
	if (!text.empty())
		SetInputText(std::string());
	SendText(text);
}

void CChatWindow::SendText(const std::string& typed)
{
	const std::string text = StringTrim(typed);
	// Reset even for an empty text, so that Backspace may offer "/reply " again.
	m_ReplyPrefilled = false;
	if (text.empty())
		return;
	if (text[0] != '/')
		PostMessage(text, m_CurrentChannel, COLOUR_NORMAL, true, -1);
	else if (!DispatchSlash(text))
		AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNSLASH"));
	// Slash commands are remembered too, even unknown ones, so the player can recall and correct
	// them. Index -1 means that nothing is recalled, and the next Up key then gives the newest
	// entry.
	m_History.push_back(text);
	m_HistoryIndex = -1;
}

// Finds a command by any beginning of its name, first in the table wins: "/wh" gives "/whisper",
// and "/" alone gives "/slap". A word longer than the name does not match, so "/mex" is unknown.
// The comparison heeds case.
const CSlashCommand* CChatWindow::MatchSlashCommand(const std::string& word) const
{
	for (const CSlashCommand& command : m_SlashCommands)
	{
		if (command.name.compare(0, word.size(), word) == 0)
			return &command;
	}
	return nullptr;
}

bool CChatWindow::DispatchSlash(const std::string& text)
{
	// "/whisper Ann, hi" splits into the word "/whisper" and the argument "Ann, hi". Without a
	// blank the whole text is the word and the handler gets an empty argument.
	const std::size_t blank = text.find(' ');
	const std::string word = text.substr(0, blank);
	const CSlashCommand* command = MatchSlashCommand(word);
	if (command == nullptr || command->handler == nullptr)
		return false;
	(this->*command->handler)(blank == std::string::npos ? std::string() : StringTrim(text.substr(blank)));
	// True says only that a handler ran; a handler reports a bad argument by itself, so SendText
	// adds no second error.
	return true;
}

void CChatWindow::AddNotice(const std::string& text)
{
	// Notices go to the first channel whichever is open, while errors and help appear in the
	// current one. All three are lines on this machine alone; sender -1 with a time stamp puts the
	// system label in front.
	AddChannelLine(COLOUR_NOTICE, *FindChannel(0), text, -1, true);
}

void CChatWindow::AddErrorNotice(const std::string& text)
{
	AddChannelLine(COLOUR_ERROR, *GetCurrentChannel(), text, -1, true);
}

void CChatWindow::AddHelpLine(const std::string& text)
{
	AddChannelLine(COLOUR_NOTICE, *GetCurrentChannel(), text, -1, false);
}

void CChatWindow::OnSlap(const std::string& argument)
{
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_SLAP_MISSINGARG"));
	const int32_t user = FindUserByName(argument, true);
	if (user < 0)
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNUSER", {{"NAME", argument}}));
	if (!GetCurrentChannel()->IsMember(user))
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNCHANNELUSER", {{"NAME", argument}}));
	// The sentence is composed here and posted as finished text, with the names already in it.
	// That is why the time stamp is off: AddChannelLine would otherwise put the sender's name in
	// front again.
	const std::string text = ChatLocalise("CHAT_SLAP", {{"FIRST", GetUserName(m_OwnUserId)}, {"SECOND", GetUserName(user)}});
	PostMessage(text, m_CurrentChannel, COLOUR_ACTION, false, -1);
}

void CChatWindow::OnMe(const std::string& argument)
{
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_ME_MISSINGARG"));
	PostMessage(GetUserName(m_OwnUserId) + " " + argument, m_CurrentChannel, COLOUR_ACTION, false, -1);
}

void CChatWindow::OnWhisper(const std::string& argument)
{
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_WHISPER_MISSINGARG"));
	// The first comma ends the name: "Ann, yes, now" goes to "Ann" with the text "yes, now". A
	// missing comma or one at the very start leaves no name to look up.
	const std::size_t comma = argument.find(',');
	if (comma == std::string::npos || comma == 0)
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNUSER", {{"NAME", argument}}));
	const int32_t user = FindUserByName(argument.substr(0, comma), true);
	if (user < 0)
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNUSER", {{"NAME", argument}}));
	// A whisper to oneself is dropped without a notice.
	if (user == m_OwnUserId)
		return;
	// A whisper says at least two characters.
	const std::string text = StringTrim(argument.substr(comma + 1));
	if (text.size() < 2)
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_WHISPER_MISSINGARG"));
	// Channel -1 marks the message as a whisper, and only then does AddMessage look at the
	// receiver.
	PostMessage(text, -1, COLOUR_WHISPER, true, user);
}

void CChatWindow::OnReply(const std::string& argument)
{
	// The target is an id kept from the last whisper received; its user may have left since, so it
	// is looked up anew.
	if (m_ReplyTarget < 0 || !IsKnownUser(m_ReplyTarget))
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_REPLY_MISSINGUSER"));
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_REPLY_MISSINGARG"));
	PostMessage(argument, -1, COLOUR_WHISPER, true, m_ReplyTarget);
}

void CChatWindow::OnInvite(const std::string& argument)
{
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_INVITE_MISSINGARG"));
	const int32_t user = FindUserByName(argument, true);
	if (user < 0)
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNUSER", {{"NAME", argument}}));
	if (user == m_OwnUserId)
		return;
	// Only the operator can invite into the current channel. Anyone else gets a new channel for
	// the two instead, with his own id first, because OnNewChannel opens the channel on the first
	// member's machine.
	const CChatChannel& current = *GetCurrentChannel();
	if (!IsOperatorOf(current))
	{
		const std::string name = ChatLocalise("CHAT_BETWEEN_X_AND_Y", {{"X", GetUserName(m_OwnUserId)}, {"Y", GetUserName(user)}});
		return Post(new CChatNewChannelCommand(name, {m_OwnUserId, user}));
	}
	if (current.IsMember(user))
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_INVITE_ALREADYTHERE"));
	Post(new CChatUserJoinedChannelCommand(user, current.GetId()));
}

void CChatWindow::OnCreate(const std::string& argument)
{
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_CREATE_MISSINGARG"));
	Post(new CChatNewChannelCommand(argument, {m_OwnUserId}));
}

// Serves "/ban", "/kick" and the kick button alike. The checks here give the player a reason at
// once; the posted command has its own test of the operator.
void CChatWindow::OnKick(const std::string& argument)
{
	if (argument.empty())
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_KICK_MISSINGARG"));
	const CChatChannel& current = *GetCurrentChannel();
	if (!IsOperatorOf(current))
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_KICK_NOTOPERATOR"));
	const int32_t user = FindUserByName(argument, true);
	if (user < 0)
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_UNKNOWNUSER", {{"NAME", argument}}));
	if (!current.IsMember(user))
		return AddErrorNotice(ChatLocalise("CHAT_ERROR_KICK_NOTTHERE"));
	Post(new CChatUserLeftChannelCommand(user, current.GetId(), m_OwnUserId));
}

int CChatWindow::GetDieSize(const std::string& argument)
{
	// Text that does not start with a number reads as 0, so it gives the default like any size
	// outside 2 to 1000000000: "" and "1" give 100, "20" gives 20.
	const long size = std::strtol(argument.c_str(), nullptr, 10);
	return size <= 1 || size > 1000000000 ? 100 : static_cast<int>(size);
}

// Draws two 15-bit numbers from a linear congruential generator and reduces their product to 1 up
// to size, which must be above zero. The product is at most 32767 * 32767 = 1073676289, so it fits
// in 32 bits and still exceeds the largest die. Seed 0 draws 38 and 7719, the product is 293322,
// and a die of 100 shows 22 + 1 = 23.
int CChatWindow::ThrowDie(uint32_t seed, int size)
{
	uint32_t x = seed * 214013u + 2531011u;
	const uint32_t first = (x >> 16) & 0x7FFF;
	x = x * 214013u + 2531011u;
	const uint32_t second = (x >> 16) & 0x7FFF;
	return static_cast<int>((first * second) % static_cast<uint32_t>(size)) + 1;
}

void CChatWindow::OnRoll(const std::string& argument)
{
	const int size = GetDieSize(argument);
	const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
	// The die is thrown once, here, and the result is sent as text, so the receivers do not throw
	// their own. The cast keeps the low 32 bits of the clock, which are the ones that change
	// between throws.
	const int result = ThrowDie(static_cast<uint32_t>(ticks), size);
	std::string number = std::to_string(result);
	// A die of two answers a question: 1 is shown as yes, 2 as no.
	if (size == 2)
		number = ChatLocalise(result == 1 ? "CHAT_YES" : "CHAT_NO");
	const std::string text =
		ChatLocalise("CHAT_ROLL", {{"USER", GetUserName(m_OwnUserId)}, {"DIE", std::to_string(size)}, {"NUMBER", number}});
	PostMessage(text, m_CurrentChannel, COLOUR_ACTION, false, -1);
}

void CChatWindow::OnHelp(const std::string&)
{
	for (const CSlashCommand& command : m_SlashCommands)
		AddHelpLine(command.name);
}

bool CChatWindow::IsOperatorOf(const CChatChannel& channel) const
{
	// A negative own id stands for no user, and must not match a channel whose operator is
	// negative as well.
	return m_OwnUserId >= 0 && channel.GetOperator() == m_OwnUserId;
}

// An id that no longer exists is harmless, as GetCurrentChannel then gives the first channel. The
// unread mark is cleared before the rows are drawn from it.
void CChatWindow::SelectChannel(int32_t id)
{
	m_CurrentChannel = id;
	GetCurrentChannel()->SetUnread(false);
	RefreshChannels();
	RefreshUsers();
	RefreshLines();
}

CChatChannel* CChatWindow::FindChannelExactly(int32_t id)
{
	for (const auto& channel : m_Channels)
	{
		if (channel->GetId() == id)
			return channel.get();
	}
	return nullptr;
}

// Does not return null, because the first channel stands in for an unknown id. Code that must know
// whether the channel exists uses FindChannelExactly.
CChatChannel* CChatWindow::FindChannel(int32_t id)
{
	CChatChannel* channel = FindChannelExactly(id);
	return channel != nullptr ? channel : m_Channels.front().get();
}

CChatChannel* CChatWindow::GetCurrentChannel()
{
	return FindChannel(m_CurrentChannel);
}

// Names are unique only with their case, so "Ann" and "ann" may both be listed; without case the
// earlier one in the list is found. The result -1 means none, so callers test for a negative id.
int32_t CChatWindow::FindUserByName(const std::string& name, bool ignoreCase) const
{
	const std::string wanted = ignoreCase ? LowerChatName(name) : name;
	for (const CChatUser& user : m_Users)
	{
		if ((ignoreCase ? LowerChatName(user.name) : user.name) == wanted)
			return user.id;
	}
	return -1;
}

std::string CChatWindow::GetUserName(int32_t id) const
{
	for (const CChatUser& user : m_Users)
	{
		if (user.id == id)
			return user.name;
	}
	return std::string();
}

bool CChatWindow::IsKnownUser(int32_t id) const
{
	return std::any_of(m_Users.begin(), m_Users.end(), [id](const CChatUser& user) { return user.id == id; });
}

// A user whose id is already known keeps his name and is not put into the first channel again.
void CChatWindow::AddUser(int32_t id, const std::string& name)
{
	if (InsertUser(id, name))
		m_Channels.front()->AddMembers({id});
}

bool CChatWindow::InsertUser(int32_t id, const std::string& name)
{
	if (IsKnownUser(id))
		return false;
	std::string unique = name;
	// The number is added to the given name, not to the last attempt: a third "Ann" becomes "Ann2"
	// after "Ann1", not "Ann12". The name thus depends on the order in which users enter.
	for (int suffix = 1; FindUserByName(unique, false) >= 0; ++suffix)
		unique = name + std::to_string(suffix);
	m_Users.push_back({id, unique});
	return true;
}

void CChatWindow::RemoveUser(int32_t id)
{
	if (!IsKnownUser(id))
		return;
	// The channels drop him first, while GetUserName can still find his name.
	for (const auto& channel : m_Channels)
		channel->RemoveMember(id, id, true);
	std::erase_if(m_Users, [id](const CChatUser& user) { return user.id == id; });
	RefreshChannels();
	RefreshUsers();
}

// The id comes from this machine's own counter, and commands name channels by it, so machines
// agree on a channel only if they add channels in the same order or take over the host's counter
// in ApplySync.
int32_t CChatWindow::AddChannel(const std::string& name, const std::vector<int32_t>& members, bool permanent)
{
	const int32_t id = m_NextChannelId++;
	m_Channels.push_back(std::make_unique<CChatChannel>(*this, name, members, permanent, id));
	return id;
}

void CChatWindow::RemoveChannelMember(int32_t id, int32_t channelId, int32_t by)
{
	CChatChannel* channel = FindChannel(channelId);
	// Name and current state are taken now, because the channel may be destroyed below when its
	// last member goes; the pointer must not be used after that.
	const std::string name = channel->GetName();
	const bool wasCurrent = channel == GetCurrentChannel();
	channel->RemoveMember(id, by, false);
	if (channel->GetMembers().empty() && !channel->IsPermanent())
		std::erase_if(m_Channels, [channel](const auto& listed) { return listed.get() == channel; });
	// When someone else was removed, the player's own channels and selection stay as they are.
	if (id != m_OwnUserId)
		return;
	if (by != id)
	{
		const std::string notice = ChatLocalise("CHAT_YOUWEREBANNED", {{"CHANNEL", name}, {"OP", GetUserName(by)}});
		// The player no longer belongs to the channel he was removed from, so the notice goes to
		// each channel he is still in.
		for (const auto& listed : m_Channels)
		{
			if (listed->IsMember(id))
				AddChannelLine(COLOUR_NOTICE, *listed, notice, -1, false);
		}
	}
	// The open channel is not his any more, so the view moves to another one; otherwise only his
	// row for the left channel has to vanish.
	if (wasCurrent)
		SelectChannel(0);
	else
		RefreshChannels();
}

void CChatWindow::OnNewChannel(int32_t id)
{
	CChatChannel* channel = FindChannelExactly(id);
	// The first member is the creator, as OnCreate and OnInvite put their own id in front. Only
	// his machine switches to the new channel; the others just get their list redrawn.
	if (channel == nullptr || channel->GetMembers().empty() || channel->GetMembers().front() != m_OwnUserId)
		return RefreshChannels();
	SelectChannel(id);
}

void CChatWindow::OnUserJoinedChannel(int32_t id, int32_t channelId)
{
	CChatChannel* channel = FindChannel(channelId);
	channel->AddMembers({id});
	// Tested after the member was added, so that an invited player sees the channel appear in his
	// own list.
	if (channel->IsMember(m_OwnUserId))
		RefreshChannels();
	if (channel == GetCurrentChannel())
		RefreshUsers();
}

void CChatWindow::AnswerSyncRequest()
{
	// Only the hosting machine answers, so a request gets one set of lists.
	if (m_Owner != nullptr && m_Owner->IsHosting())
		Post(new CChatSyncCommand());
}

void CChatWindow::ApplySync(const std::vector<CChatUser>& users, const std::vector<CChatSyncChannel>& channels, int32_t nextChannelId)
{
	// The members of every channel, the general one too, follow the host's lists: a user may have left the general
	// channel, and the joins executed here before the sync arrived are in the host's lists already, in its order.
	for (const CChatUser& user : users)
		InsertUser(user.id, user.name);
	// Channels are matched by id: a known one keeps its lines and takes the host's members, an
	// unknown one is created under the host's id and is not permanent.
	for (const CChatSyncChannel& synced : channels)
	{
		if (CChatChannel* known = FindChannelExactly(synced.GetId()))
			known->TakeMembers(synced.GetMembers());
		else
			m_Channels.push_back(std::make_unique<CChatChannel>(*this, synced.GetName(), synced.GetMembers(), false, synced.GetId()));
	}
	// The counter only moves forward: with 5 here and 3 from the host it stays 5, so an id in use
	// here is not given out a second time.
	m_NextChannelId = std::max(m_NextChannelId, nextChannelId);
	// From now on HandleKey serves the open chat's keys.
	m_Synchronised = true;
	RefreshChannels();
	RefreshUsers();
	RefreshLines();
}

// Gives the model as text for comparison, such as "users 1 Ann, 2 Bob; channels 0 General: 1 2".
// Users and channels are sorted by id, so their order in the lists makes no difference, while the
// members keep theirs, since the order of members counts.
std::string CChatWindow::DescribeModel() const
{
	std::vector<const CChatUser*> users;
	for (const CChatUser& user : m_Users)
		users.push_back(&user);
	std::sort(users.begin(), users.end(), [](const CChatUser* a, const CChatUser* b) { return a->id < b->id; });
	std::vector<const CChatChannel*> channels;
	for (const auto& channel : m_Channels)
		channels.push_back(channel.get());
	std::sort(channels.begin(), channels.end(), [](const CChatChannel* a, const CChatChannel* b) { return a->GetId() < b->GetId(); });
	std::string model = "users";
	for (const CChatUser* user : users)
		model += (user == users.front() ? " " : ", ") + std::to_string(user->id) + " " + user->name;
	model += "; channels";
	for (const CChatChannel* channel : channels)
	{
		model += (channel == channels.front() ? " " : ", ") + std::to_string(channel->GetId()) + " " + channel->GetName() + ":";
		for (const int32_t member : channel->GetMembers())
			model += " " + std::to_string(member);
	}
	return model;
}

void CChatWindow::AddMessage(const std::string& text, int32_t sender, int32_t channelId, int colour, bool timeStamp, int32_t receiver)
{
	if (channelId == -1)
	{
		// A whisper that reaches a machine which neither sent nor receives it is ignored.
		if (sender != m_OwnUserId && receiver != m_OwnUserId)
			return;
		if (receiver == m_OwnUserId)
		{
			m_ReplyTarget = sender;
			// The flag stays set until ShowChat clears it; a whisper that arrives while the chat
			// is open does not raise it.
			m_NewWhisper = m_NewWhisper || !IsChatShown();
		}
		// The whisper is written into every channel, so the player sees it whichever one is open.
		for (const auto& channel : m_Channels)
			AddWhisperLine(colour, sender, *channel, text, receiver, timeStamp);
		return;
	}
	CChatChannel& channel = *FindChannel(channelId);
	// Members alone see the line; for an unknown channel id the membership of the first channel
	// decides.
	if (channel.IsMember(m_OwnUserId))
		AddChannelLine(colour, channel, text, sender, timeStamp);
}

void CChatWindow::AddChannelLine(int colour, CChatChannel& channel, const std::string& text, int32_t sender, bool timeStamp)
{
	if (text.empty())
		return;
	std::string line = ChatColourEscape(colour);
	// The time stamp brings the sender along: "[14:05]" is followed by the system label for -1 or
	// by the user's name in its own colour. Without it the text must name its user itself.
	if (timeStamp)
	{
		line += ChatLocalTime("[%H:%M]");
		line += sender == -1 ? ChatLocalise("CHAT_SYSTEM") + ": " : "\xA7Y" + GetUserName(sender) + ":\xA7! ";
	}
	channel.AddLine(line + text);
	const bool current = &channel == GetCurrentChannel();
	if (current)
		RefreshLines();
	// A line counts as read only if its channel is current and the chat is open. Otherwise the
	// channel is marked, and the list is redrawn only when the mark is new, not for each further
	// line.
	if (current && IsChatShown())
		return channel.SetUnread(false);
	const bool wasUnread = channel.IsUnread();
	channel.SetUnread(true);
	if (!wasUnread)
		RefreshChannels();
}

// Unlike AddChannelLine it leaves the unread mark alone, as the same whisper goes into every
// channel; the inbox learns of it through the whisper flag. The sender reads whom he wrote to, the
// receiver who wrote.
void CChatWindow::AddWhisperLine(int colour, int32_t sender, CChatChannel& channel, const std::string& text, int32_t receiver, bool timeStamp)
{
	if (text.empty())
		return;
	std::string line = ChatColourEscape(colour);
	if (timeStamp)
	{
		if (sender == -1)
			line += ChatLocalise("CHAT_SYSTEM");
		else if (sender == m_OwnUserId)
			line += ChatLocalise("CHAT_WHISPER_TO", {{"NAME", GetUserName(receiver)}});
		else
			line += GetUserName(sender);
		line += ChatLocalTime("[%H:%M]: ");
	}
	channel.AddLine(line + text);
	if (&channel == GetCurrentChannel())
		RefreshLines();
}

bool CChatWindow::HandleKey(int keyCode, int message, bool control, bool shift)
{
	// Only key presses: a character message carries a character code, which may equal a key's.
	if (message != MSG_KEY_DOWN)
		return false;
	// With the chat closed only Tab is taken, to open it; other keys are left to the caller.
	if (!IsChatShown())
	{
		if (keyCode != KEY_TAB || m_ChatWindow == nullptr)
			return false;
		ShowChat();
		return true;
	}
	if (!m_Synchronised || m_Input == nullptr)
		return false;
	switch (keyCode)
	{
	case KEY_ESCAPE:
		HideChat();
		return true;
	case KEY_UP:
	case KEY_DOWN:
		// The step may leave the range at either end; RecallHistory brings the index back.
		m_HistoryIndex += keyCode == KEY_UP ? 1 : -1;
		RecallHistory();
		return true;
	case KEY_BACK:
		if (!GetInputText().empty())
			return false;
		// Backspace in an empty box offers "/reply " once. The mark keeps it from coming back when
		// the player deletes it, until the next send resets it.
		if (!m_ReplyPrefilled && m_ReplyTarget != -1 && IsKnownUser(m_ReplyTarget))
		{
			SetInputText("/reply ");
			m_ReplyPrefilled = true;
		}
		return true;
	case KEY_TAB:
		if (control)
			CycleChannel(shift ? -1 : 1);
		else if (!GetInputText().empty())
			CompleteInput();
		return true;
	default:
		return false;
	}
}

void CChatWindow::RecallHistory()
{
	const int32_t size = static_cast<int32_t>(m_History.size());
	// The index counts back from the newest entry, with -1 for an empty box. With three entries, 0
	// gives the last one and 2 the first; with none, both limits are -1 and the box is emptied.
	m_HistoryIndex = std::clamp(m_HistoryIndex, -1, size - 1);
	SetInputText(m_HistoryIndex < 0 ? std::string() : m_History[static_cast<std::size_t>(size - 1 - m_HistoryIndex)]);
}

void CChatWindow::CycleChannel(int step)
{
	const int count = static_cast<int>(m_Channels.size());
	if (count < 2)
		return;
	const CChatChannel* current = GetCurrentChannel();
	int start = 0;
	// The search ends without a bound check, because GetCurrentChannel returns an element of this
	// very list.
	while (m_Channels[static_cast<std::size_t>(start)].get() != current)
		++start;
	// Adding count keeps the remainder from being negative: with three channels, going back from 0
	// gives (0 - 1 + 3) % 3 = 2. Channels the player is not in are passed over, and after a full
	// round nothing changes.
	for (int index = (start + step + count) % count; index != start; index = (index + step + count) % count)
	{
		const CChatChannel& channel = *m_Channels[static_cast<std::size_t>(index)];
		if (channel.IsMember(m_OwnUserId))
			return SelectChannel(channel.GetId());
	}
}

void CChatWindow::CompleteInput()
{
	const std::string input = GetInputText();
	// Only the last word is completed and the text before it is kept: with a user "Ann", "hello
	// an" becomes "hello Ann ". Nothing happens after a closing blank.
	const std::size_t blank = input.find_last_of(' ');
	const std::string word = LowerChatName(blank == std::string::npos ? input : input.substr(blank + 1));
	if (word.empty())
		return;
	// A slash word is a command only at the start of the input, where SendText would take it as
	// one.
	if (blank == std::string::npos && word[0] == '/')
	{
		if (const CSlashCommand* command = MatchSlashCommand(word))
			SetInputText(command->name + " ");
		return;
	}
	for (const CChatUser& user : m_Users)
	{
		if (LowerChatName(user.name).compare(0, word.size(), word) == 0)
			return SetInputText(input.substr(0, blank == std::string::npos ? 0 : blank + 1) + user.name + " ");
	}
}

bool CChatWindow::HasUnreadChannel() const
{
	return std::any_of(m_Channels.begin(), m_Channels.end(),
		[this](const auto& channel) { return channel->IsUnread() && channel->IsMember(m_OwnUserId); });
}

void CChatWindow::UpdateInboxBlink(float seconds)
{
	// The timer runs through one second again and again, also while the inbox is hidden. The upper
	// limit keeps the loop below to a few steps after a long pause.
	m_BlinkTimer = std::clamp(m_BlinkTimer + seconds, 0.0f, 10.0f);
	while (m_BlinkTimer > 1.0f)
		m_BlinkTimer -= 1.0f;
	if (m_InboxWindow == nullptr || !m_InboxWindow->IsVisible())
		return;
	// A new whisper switches between the two frames every half second; an unread channel shows
	// frame 2 without blinking.
	if (m_NewWhisper)
		SetInboxFrame(m_BlinkTimer < 0.5f ? 1 : 2);
	else
		SetInboxFrame(HasUnreadChannel() ? 2 : 1);
}

void CChatWindow::SetInboxFrame(int frame)
{
	m_InboxFrame = frame;
	if (CGuiButton* open = FindChatButton(m_InboxWindow, "open"))
		open->SetFrame(frame);
}

// Returns null if the row's window cannot be made, and deletes the handle then. A row that was
// added belongs to the list, so the returned pointer is good only until the list is cleared.
CWindowHandle* CChatWindow::AddRow(CListBox* list, const std::string& typeName)
{
	if (list == nullptr || m_Gui == nullptr)
		return nullptr;
	auto* row = new CWindowHandle(*m_Gui, m_Parent, typeName);
	if (row->GetWindow() == nullptr)
	{
		delete row;
		return nullptr;
	}
	list->AddItem(row, false);
	return row;
}

void CChatWindow::BindRowButton(CWindowHandle& row, const char* name, int action, int32_t id, bool enabled)
{
	CGuiButton* button = FindChatButton(row.GetWindow(), name);
	if (button == nullptr)
		return;
	button->Connect(&m_RowListener);
	// OnRowButton finds the action by this pointer, so the entry must go when the row does, which
	// ClearRows sees to.
	m_RowButtons.push_back({button, action, id});
	if (enabled)
		button->Enable();
	else
		button->Disable();
}

// The button entries are removed before the rows, as they point into them. Line rows have no
// buttons and pass -1, which leaves the other entries alone.
void CChatWindow::ClearRows(CListBox* list, int action)
{
	if (list == nullptr)
		return;
	// The two buttons of a channel row (leave, select) and of a user row (whisper, kick) share a group.
	if (action >= 0)
		std::erase_if(m_RowButtons, [action](const SRowButton& button) { return button.action / 2 == action / 2; });
	list->DeleteAllItems();
}

void CChatWindow::RefreshChannels()
{
	if (m_ChannelList == nullptr)
		return;
	ClearRows(m_ChannelList, ROW_SELECT_CHANNEL);
	for (const auto& channel : m_Channels)
	{
		if (!channel->IsMember(m_OwnUserId))
			continue;
		CWindowHandle* row = AddRow(m_ChannelList, "channel_window");
		if (row == nullptr)
			return;
		SetChatItemText(row->GetWindow(), "name", channel->GetName());
		BindRowButton(*row, "close", ROW_LEAVE_CHANNEL, channel->GetId(), !channel->IsPermanent());
		BindRowButton(*row, "select", ROW_SELECT_CHANNEL, channel->GetId(), true);
		// Unread comes before current: frame 2 for unread, 3 for the open channel, 1 for the rest.
		if (CGuiButton* select = FindChatButton(row->GetWindow(), "select"))
			select->SetFrame(channel->IsUnread() ? 2 : channel.get() == GetCurrentChannel() ? 3 : 1);
	}
	m_ChannelList->Refresh();
}

void CChatWindow::RefreshUsers()
{
	if (m_UserList == nullptr)
		return;
	ClearRows(m_UserList, ROW_WHISPER);
	const CChatChannel& current = *GetCurrentChannel();
	const bool operatorHere = IsOperatorOf(current);
	for (const int32_t id : current.GetMembers())
	{
		CWindowHandle* row = AddRow(m_UserList, "user_item");
		if (row == nullptr)
			return;
		const std::string name = GetUserName(id);
		SetChatItemText(row->GetWindow(), "name", name);
		BindRowButton(*row, "whisper", ROW_WHISPER, id, id != m_OwnUserId);
		// Only the operator can press kick, and not on his own row.
		BindRowButton(*row, "kick", ROW_KICK, id, id != m_OwnUserId && operatorHere);
		// The hook runs after the name and buttons are set, so it gets a finished row.
		if (m_UserItemHook)
			m_UserItemHook(*row->GetWindow(), id, name);
	}
	m_UserList->Refresh();
}

void CChatWindow::RefreshLines()
{
	if (m_LineList == nullptr || m_Gui == nullptr || m_Graphics == nullptr)
		return;
	ClearRows(m_LineList, -1);
	// A row outside the list, made only to read the font and width of its text box; it goes when
	// the function ends.
	CWindowHandle probe(*m_Gui, m_Parent, "chat_item");
	auto* box = probe.GetWindow() != nullptr ? dynamic_cast<CInstantTextBox*>(probe.GetWindow()->Find(GUI_KIND_INSTANT_TEXTBOX, "text")) : nullptr;
	if (box == nullptr)
		return;
	auto* font = dynamic_cast<CFont*>(m_Graphics->GetFont(box->GetFontName()));
	const int width = box->GetMaxWidth();
	for (const std::string& line : GetCurrentChannel()->GetLines())
	{
		// A stored line begins with a two-character colour escape. Each wrapped piece becomes a
		// row of its own and would lose the colour, so it is put in front of every piece but the
		// first, which has it already.
		const std::string prefix = line.size() > 1 ? line.substr(0, 2) : ChatColourEscape(COLOUR_NORMAL);
		// Without a font there is nothing to measure the width with, so the line is split by
		// SplitTextLines instead.
		const auto pieces = font != nullptr ? WrapTextLines(line, width, *font, false) : SplitTextLines(line);
		for (std::size_t index = 0; index < pieces.size(); ++index)
		{
			std::string piece = pieces[index].text;
			if (!piece.empty() && piece.back() == '\n')
				piece.pop_back();
			CWindowHandle* row = AddRow(m_LineList, "chat_item");
			if (row == nullptr)
				return;
			SetChatItemText(row->GetWindow(), "text", index == 0 ? piece : prefix + piece);
		}
	}
	m_LineList->Refresh();
	m_LineList->ScrollToEnd();
}

void CChatWindow::OnRowButton(CGuiObject* control)
{
	const auto found = std::find_if(m_RowButtons.begin(), m_RowButtons.end(), [control](const SRowButton& button) { return button.control == control; });
	if (found == m_RowButtons.end())
		return;
	// A copy, because selecting a channel rebuilds the rows and changes the vector that found
	// points into.
	const SRowButton pressed = *found;
	switch (pressed.action)
	{
	case ROW_LEAVE_CHANNEL:
		return OnLeaveChannel(pressed.id);
	case ROW_SELECT_CHANNEL:
		return SelectChannel(pressed.id);
	case ROW_WHISPER:
		return OnWhisperButton(pressed.id);
	default:
		// Goes by name through the handler of the typed command, so the button gets the same
		// checks.
		return OnKick(GetUserName(pressed.id));
	}
}

void CChatWindow::OnLeaveChannel(int32_t channel)
{
	// User and acting user are the same, which marks this as leaving; the channel goes from the
	// list when the command executes.
	Post(new CChatUserLeftChannelCommand(m_OwnUserId, channel, m_OwnUserId));
}

void CChatWindow::OnWhisperButton(int32_t user)
{
	// The comma ends the name for OnWhisper, so the player only has to add the text.
	SetInputText("/whisper " + GetUserName(user) + ", ");
	if (m_Input != nullptr)
		m_Input->RequestFocus();
}
