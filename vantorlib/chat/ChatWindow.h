// The chat of a running multiplayer game: the model of users and channels that the chat commands change alike on
// every machine, the chat window with its channel, user and line lists and its input line with slash commands, and
// the inbox button that stands in for the hidden window and blinks on news. One instance is the global chat window.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatChannel.h"
#include "chat/ChatUser.h"
#include "chat/SlashCommand.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"

class CChatSyncChannel;
class CCommand;
class CGuiObject;
class CEditBox;
class CFixedWindow;
class CGraphics;
class CGuiManager;
class CListBox;
class CScene;
class CSession;
class CWindowHandle;
class CWindowsBelowLine;

class CChatWindow : public CFileReloadListener
{
public:
	// The line colours; each indexes a colour escape.
	enum EColour
	{
		COLOUR_NORMAL = 0,
		COLOUR_ERROR = 1,
		COLOUR_NOTICE = 2,
		COLOUR_ACTION = 3,
		COLOUR_WHISPER = 4,
	};
	// Called for each user row shown: the row's window, the user's id and name.
	using UserItemHook = std::function<void(CFixedWindow& item, int32_t id, const std::string& name)>;

	// The general channel (id 0) and one permanent channel per extra name follow; then the windows are built.
	CChatWindow(CSession* owner, CScene* parent, CGuiManager* gui, CGraphics* graphics, const std::vector<std::string>& extraChannels = {});
	~CChatWindow() override;
	CChatWindow(const CChatWindow&) = delete;
	CChatWindow& operator=(const CChatWindow&) = delete;

	// The global instance through which the chat commands reach the chat; null without one.
	static CChatWindow* GetInstance();
	// Makes the window the global instance and hands back the one before.
	static std::unique_ptr<CChatWindow> ReplaceInstance(std::unique_ptr<CChatWindow> window);

	// Builds the chat and inbox windows anew and shows the chat window.
	bool Open() { return Rebuild(); }
	// A reloaded interface file rebuilds the windows.
	bool OnReload() override { return Rebuild(); }
	// A chat line that a chat command delivered; channel -1 is a whisper.
	void AddLine(const std::string& text, int32_t sender, int32_t channel, int colour, bool timeStamp, int32_t receiver)
	{
		AddMessage(text, sender, channel, colour, timeStamp, receiver);
	}
	// A notice of the running game for every player (a player lagging behind): a system line in the general channel.
	virtual void AddNotice(const std::string& text);
	// Enter in the input line: empties it and sends its text.
	virtual void OnSend();
	// A typed line: posted as chat, or run as a slash command; kept in the input history.
	void SendText(const std::string& text);

	// Shows the chat window, moved down to the highest top given where it stands higher.
	void ShowChat();
	void HideChat();
	// The line the chat window is kept below while one is set: what the game shows along the screen's top stays in
	// sight as it grows. The line is not owned; whoever sets it unsets it before it goes.
	void SetKeptBelow(CWindowsBelowLine* line) { m_BelowLine = line; }
	bool IsChatShown() const;
	// A key event of the running game (its key code and message); true when the chat took it. Only key presses count.
	bool HandleKey(int keyCode, int message, bool control, bool shift);
	void UpdateInboxBlink(float seconds);
	// The inbox button's frame: 1 plain, 2 news.
	int GetInboxFrame() const { return m_InboxFrame; }

	void SelectChannel(int32_t id);
	// The channel shown, or the first one when the current id names none.
	CChatChannel* GetCurrentChannel();
	// The channel of that id, or the first one.
	CChatChannel* FindChannel(int32_t id);
	// The channel of exactly that id, or null.
	CChatChannel* FindChannelExactly(int32_t id);
	int32_t FindUserByName(const std::string& name, bool ignoreCase) const;
	std::string GetUserName(int32_t id) const;
	bool IsKnownUser(int32_t id) const;

	// The model operations of the chat commands.
	void AddUser(int32_t id, const std::string& name);
	void RemoveUser(int32_t id);
	int32_t AddChannel(const std::string& name, const std::vector<int32_t>& members, bool permanent);
	void RemoveChannelMember(int32_t id, int32_t channel, int32_t by);
	// A new channel that the local user opened becomes the current one; others only show in the list.
	void OnNewChannel(int32_t id);
	void OnUserJoinedChannel(int32_t id, int32_t channel);
	// Runs on the session's host only: answers a request with the model as it stands.
	void AnswerSyncRequest();
	// A sync from the host: adds the users and channels whose ids are missing.
	void ApplySync(const std::vector<CChatUser>& users, const std::vector<CChatSyncChannel>& channels, int32_t nextChannelId);
	// The model that every machine holds alike, in one line: the users and the channels with their members (the
	// operator first), each in id order, as "users 1 Ann, 2 Bo; channels 0 General: 1 2, 4 Talk: 2".
	std::string DescribeModel() const;

	void AddChannelLine(int colour, CChatChannel& channel, const std::string& text, int32_t sender, bool timeStamp);
	void AddWhisperLine(int colour, int32_t sender, CChatChannel& channel, const std::string& text, int32_t receiver, bool timeStamp);
	// Local notices in the current channel: an error with a time stamp, a help line without.
	void AddErrorNotice(const std::string& text);
	void AddHelpLine(const std::string& text);

	void RefreshChannels();
	void RefreshUsers();
	void RefreshLines();

	// Posts the command through the game session; without one it is dropped.
	void Post(CCommand* command);
	void SetUserItemHook(UserItemHook hook) { m_UserItemHook = std::move(hook); }

	int32_t GetOwnUserId() const { return m_OwnUserId; }
	void SetOwnUserId(int32_t id) { m_OwnUserId = id; }
	bool IsSynchronised() const { return m_Synchronised; }
	int32_t GetCurrentChannelId() const { return m_CurrentChannel; }
	int32_t GetNextChannelId() const { return m_NextChannelId; }
	int32_t GetReplyTarget() const { return m_ReplyTarget; }
	bool HasNewWhisper() const { return m_NewWhisper; }
	const std::vector<CChatUser>& GetUsers() const { return m_Users; }
	const std::vector<std::unique_ptr<CChatChannel>>& GetChannels() const { return m_Channels; }
	const std::deque<std::string>& GetHistory() const { return m_History; }
	const std::vector<CSlashCommand>& GetSlashCommands() const { return m_SlashCommands; }
	CSession* GetOwner() const { return m_Owner; }
	CEditBox* GetInput() const { return m_Input; }
	CFixedWindow* GetChatWindow() const { return m_ChatWindow; }
	CFixedWindow* GetInboxWindow() const { return m_InboxWindow; }
	std::string GetInputText() const;
	void SetInputText(const std::string& text);
	// The die of "/roll" for that argument: its leading number, 100 for none or one of 1 or less.
	static int GetDieSize(const std::string& argument);
	// A throw of that die from the seed, 1 to the size.
	static int ThrowDie(uint32_t seed, int size);

	// The slash command handlers, each with the trimmed rest of the line.
	void OnSlap(const std::string& argument);
	void OnMe(const std::string& argument);
	void OnWhisper(const std::string& argument);
	void OnReply(const std::string& argument);
	void OnInvite(const std::string& argument);
	void OnCreate(const std::string& argument);
	void OnKick(const std::string& argument);
	void OnRoll(const std::string& argument);
	void OnHelp(const std::string& argument);

	// The row buttons.
	void OnLeaveChannel(int32_t channel);
	void OnWhisperButton(int32_t user);

protected:
	// Destroys the windows left from before and builds the chat and inbox windows; true on success.
	virtual bool Rebuild();
	// Shows a delivered line in the channels it belongs to.
	virtual void AddMessage(const std::string& text, int32_t sender, int32_t channel, int colour, bool timeStamp, int32_t receiver);

	CGuiManager* GetGui() const { return m_Gui; }
	CGraphics* GetGraphics() const { return m_Graphics; }
	CScene* GetParent() const { return m_Parent; }

private:
	void FillSlashCommands();
	// The first table entry whose name begins with the word, or null.
	const CSlashCommand* MatchSlashCommand(const std::string& word) const;
	// Runs the slash command of the text; false when none matches.
	bool DispatchSlash(const std::string& text);
	void PostMessage(const std::string& text, int32_t channel, int colour, bool timeStamp, int32_t receiver);
	void DestroyWindows();
	void BindChatWindow();
	void RecallHistory();
	void CycleChannel(int step);
	void CompleteInput();
	bool IsOperatorOf(const CChatChannel& channel) const;
	// Lists the user under the name, numbered when another user has it; false when the id is listed already.
	bool InsertUser(int32_t id, const std::string& name);
	bool HasUnreadChannel() const;
	void SetInboxFrame(int frame);
	// A new row of that type appended to the list; null without the list or the type.
	CWindowHandle* AddRow(CListBox* list, const std::string& typeName);
	// A button of the row that reports to the window, remembered with what it does.
	void BindRowButton(CWindowHandle& row, const char* name, int action, int32_t id, bool enabled);
	void ClearRows(CListBox* list, int action);
	// A click on a row's button: leave or select a channel, whisper to or kick a user.
	void OnRowButton(CGuiObject* control);

	CSession* m_Owner;
	CScene* m_Parent;
	CGuiManager* m_Gui;
	CGraphics* m_Graphics;
	CFixedWindow* m_ChatWindow = nullptr;
	CFixedWindow* m_InboxWindow = nullptr;
	CEditBox* m_Input = nullptr;
	CListBox* m_ChannelList = nullptr;
	CListBox* m_UserList = nullptr;
	CListBox* m_LineList = nullptr;
	// The buttons of the rows shown, with their action and the channel or user id they act on.
	struct SRowButton
	{
		CGuiObject* control;
		int action;
		int32_t id;
	};
	std::vector<SRowButton> m_RowButtons;
	CGuiMemberCallback<CChatWindow> m_SendListener;
	CGuiMemberCallback<CChatWindow> m_CloseListener;
	CGuiMemberCallback<CChatWindow> m_OpenListener;
	CGuiMemberCallback<CChatWindow> m_RowListener;
	int32_t m_OwnUserId = -1;
	std::vector<CSlashCommand> m_SlashCommands;
	std::vector<CChatUser> m_Users;
	std::vector<std::unique_ptr<CChatChannel>> m_Channels;
	int32_t m_CurrentChannel = 0;
	bool m_Synchronised = false;
	int32_t m_NextChannelId = 0;
	std::deque<std::string> m_History;
	int32_t m_HistoryIndex = -1;
	int32_t m_ReplyTarget = -1;
	bool m_ReplyPrefilled = false;
	bool m_NewWhisper = false;
	CWindowsBelowLine* m_BelowLine = nullptr;
	UserItemHook m_UserItemHook;
	float m_BlinkTimer = 0.0f;
	int m_InboxFrame = 1;
};

// Deletes the global chat window, if any.
void DestroyChat();
