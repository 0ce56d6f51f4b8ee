// The message types of the game and the display of news to the player: a message is logged, shown on the map,
// popped up (pausing a single-player game) or filed as an icon as its type says, and always written to the
// game log. The types come from "interface/messagetypes.txt" and the player's "messagetypes_custom.txt".
#pragma once

#include "core/HashTable.h"
#include "gamestate/MessageAction.h"

#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CMessageType;
class CMessageValue;
class CProvince;
class CScriptReader;

class CMessageHandler
{
public:
	static constexpr int BUCKET_COUNT = 511;
	// Popups cascade this many steps before they start again at the top.
	static constexpr int MAX_POPUP_OFFSET = 10;
	static constexpr const char* CUSTOM_FILE = "messagetypes_custom.txt";

	// The handler, created on first use; the thread that creates it is the main thread.
	static CMessageHandler* GetInstance();
	static CMessageHandler* GetInstanceIfCreated();
	static void DestroyInstance();

	~CMessageHandler();
	CMessageHandler(const CMessageHandler&) = delete;
	CMessageHandler& operator=(const CMessageHandler&) = delete;

	// The process-wide message switch, on at start (the developer console toggles it, the combat statistics
	// run turns it off): off, no message shows anything, not even its line on the game log.
	static void SetMessagePopupsEnabled(bool enabled);
	static bool MessagePopupsEnabled();

	// "messagetypes.txt" of the interface folder, then the player's custom file when the file system finds one.
	void LoadMessageTypes();
	// Reads a file of types: each statement names a type and gives its settings in a block. A name met before
	// keeps its type, which takes the new settings. A statement that is no block, or input broken enough to end
	// the read, stops the file with "Failed to read message types"; the types read so far stay.
	void ReadMessageTypes(CScriptReader& reader);
	// Writes every type, in the order they were first read, to the player's custom file.
	void WriteCustomTypes() const;

	// The type of that name; an unknown name is logged and gives the null type, which only logs.
	CMessageType* GetMessageType(const std::string& name) const;
	// "NULL_MESSAGE": the default settings; never among the types.
	CMessageType* GetNullMessageType() const { return m_NullType.get(); }
	// The types in the order they were first read.
	std::vector<CMessageType*> GetTypes() const;
	// The localised text of the type's name + "_SETUP", which names it in the settings.
	static std::string GetSetupText(const CMessageType& type);

	// Steps the popup cascade: 1, 2, ... 10, then 0 and again 1.
	int NextPopupOffset();

	// While the display is disabled (outside a running game, in the tutorial) messages show nothing.
	void EnableDisplay() { m_DisplayEnabled = true; }
	void DisableDisplay() { m_DisplayEnabled = false; }
	bool IsDisplayEnabled() const { return m_DisplayEnabled; }

	// Shows the message as its type says through the services of the game's main-loop state: an icon, else a
	// popup (which also pauses a single-player game for a pausing type), then a map text and a message-log
	// entry (keeping the action), and always its log text on the game log. Nothing without a main-loop state,
	// with the display disabled or with the message switch off. On a worker thread the message is queued for
	// DeliverQueuedMessages.
	void DisplayMessage(const CMessageValue& message, const CMessageAction& action = CMessageAction());
	// Puts the text on the map over the province, in the style of message texts.
	static void ShowMapText(const CProvince& province, const std::string& text);

	// The task a worker thread runs next (such as the index of the country it updates): messages it posts are
	// delivered in the order of their tasks, and each task's in the order it posted them. A task belongs to one
	// thread at a time.
	static void SetWorkerTask(int task);
	// A thread without a task, the main thread outside parallel passes, shows its messages at once.
	static constexpr int NO_TASK = INT_MAX;
	// On the main thread: shows the messages the worker threads queued, task by task.
	void DeliverQueuedMessages();

private:
	// A message a worker thread posted, kept until the main thread delivers it.
	struct SQueuedMessage
	{
		int task;
		std::unique_ptr<CMessageValue> message;
		CMessageAction action;
	};

	CMessageHandler();

	void AddType(std::unique_ptr<CMessageType> type);
	void Show(const CMessageValue& message, const CMessageAction& action);
	void ShowPopupOrIcon(const CMessageValue& message, const CMessageAction& action) const;
	void ShowOnMap(const CMessageValue& message) const;

	CStringHashTable<CMessageType> m_TypesByName;
	std::vector<std::unique_ptr<CMessageType>> m_Types;
	std::unique_ptr<CMessageType> m_NullType;
	int m_PopupOffset = 0;
	bool m_DisplayEnabled = true;
	std::thread::id m_MainThread;
	std::mutex m_QueueMutex;
	std::vector<SQueuedMessage> m_Queue;
};
