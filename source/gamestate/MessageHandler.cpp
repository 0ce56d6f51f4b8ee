/*
 * Loads and saves the message types and takes each message from its sender to the player.
 * DisplayMessage shows a message at once on the main thread outside a task; otherwise it queues a
 * copy under a mutex until DeliverQueuedMessages sorts the queue by task. Both paths end in Show,
 * which checks the switches and then lets the type's flags choose between icon, popup, map text
 * and message log. The types are owned by a list that keeps their order, beside a hash table of
 * plain pointers that finds them by name.
 */
#include "gamestate/MessageHandler.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageIcon.h"
#include "gamestate/MessageLogEntry.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/SaveGameFiles.h"
#include "network/Session.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextObject.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace
{
std::unique_ptr<CMessageHandler>& MessageHandlerInstance()
{
	// A handler still alive at exit goes with the other statics.
	static std::unique_ptr<CMessageHandler> instance;
	return instance;
}

// Atomic, so that one thread can set it while another reads it without a lock.
std::atomic<bool> g_MessagesEnabled{true};

// Messages of a worker thread that named no task come after every task's.
thread_local int t_WorkerTask = CMessageHandler::NO_TASK;
}

CMessageHandler* CMessageHandler::GetInstance()
{
	std::unique_ptr<CMessageHandler>& instance = MessageHandlerInstance();
	if (!instance)
		instance.reset(new CMessageHandler());
	return instance.get();
}

// Null before the first GetInstance and after DestroyInstance; unlike GetInstance it creates
// nothing.
CMessageHandler* CMessageHandler::GetInstanceIfCreated()
{
	return MessageHandlerInstance().get();
}

// A later GetInstance makes a new handler without types and takes the calling thread as the main
// thread.
void CMessageHandler::DestroyInstance()
{
	MessageHandlerInstance().reset();
}

CMessageHandler::CMessageHandler()
	: m_TypesByName(BUCKET_COUNT)
	, m_NullType(std::make_unique<CMessageType>("NULL_MESSAGE"))
	, m_MainThread(std::this_thread::get_id())
{
}

// Defined here because the header only declares CMessageType, and the owning pointers need the
// full type to delete it.
CMessageHandler::~CMessageHandler() = default;

void CMessageHandler::SetMessagePopupsEnabled(bool enabled)
{
	g_MessagesEnabled = enabled;
}

bool CMessageHandler::MessagePopupsEnabled()
{
	return g_MessagesEnabled;
}

void CMessageHandler::LoadMessageTypes()
{
	const auto read = [this](CScriptReader& reader) { ReadMessageTypes(reader); };
	ReadDataFile(CDirectorySettings::GetCurrent().GetFilePath(CONTENT_INTERFACE, "/messagetypes.txt"), "messagehandler", read);
	// Read second, so that AddType lays the player's settings over those of the interface folder;
	// a missing file is no error.
	if (CVirtualFileSystem::FileExists(CUSTOM_FILE))
		ReadDataFile(CUSTOM_FILE, "messagehandler", read);
}

void CMessageHandler::ReadMessageTypes(CScriptReader& reader)
{
	bool failed = false;
	while (!failed && reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.ReportMalformed();
			reader.ReportErrors();
			failed = true;
			continue;
		}
		auto type = std::make_unique<CMessageType>(reader.GetKey().text);
		reader.ReadObject(*type);
		// A type whose block ended the read is thrown away here, so half-read settings never reach
		// a known type.
		failed = reader.IsStopped();
		if (!failed)
			AddType(std::move(type));
	}
	// The loop can also end with failed still false, so the reader is asked once more whether it
	// stopped early.
	if (failed || reader.IsStopped())
		CLog("messagehandler", __LINE__, LOG_ERROR) << "Failed to read message types" << std::endl;
}

void CMessageHandler::AddType(std::unique_ptr<CMessageType> type)
{
	CMessageType* existing = m_TypesByName.FindByKey(type->GetName());
	if (existing != nullptr)
	{
		// The known object stays and only its settings change, so pointers handed out by
		// GetMessageType or GetTypes remain valid.
		existing->CopySettings(*type);
		return;
	}
	// The table takes the plain pointer first, because the move into the list leaves type empty.
	m_TypesByName.Insert(type.get());
	m_Types.push_back(std::move(type));
}

void CMessageHandler::WriteCustomTypes() const
{
	CByteBuffer bytes;
	{
		CScriptWriter writer(new CMemoryFile(&bytes, true, FILE_TEXT, false), true);
		for (const auto& type : m_Types)
			writer.WriteNamedObject(type->GetName(), *type);
	}
	// The file is replaced whole or not at all; a user folder that cannot be written costs the player only the
	// changed settings.
	std::string error;
	if (!CWholeFile::Write(CUSTOM_FILE, bytes, error))
		CLog("messagehandler", __LINE__, LOG_ERROR) << error << std::endl;
}

CMessageType* CMessageHandler::GetMessageType(const std::string& name) const
{
	CMessageType* type = m_TypesByName.FindByKey(name);
	if (type != nullptr)
		return type;
	CLog("messagehandler", __LINE__, LOG_ERROR) << "Failed to find message type: " << name << std::endl;
	return m_NullType.get();
}

std::vector<CMessageType*> CMessageHandler::GetTypes() const
{
	std::vector<CMessageType*> types;
	types.reserve(m_Types.size());
	for (const auto& type : m_Types)
		types.push_back(type.get());
	return types;
}

std::string CMessageHandler::GetSetupText(const CMessageType& type)
{
	return LocaliseKey(type.GetName() + "_SETUP");
}

int CMessageHandler::NextPopupOffset()
{
	// From 10 the step gives 11, which is past the limit and becomes 0, so the cascade has eleven
	// positions.
	if (++m_PopupOffset > MAX_POPUP_OFFSET)
		m_PopupOffset = 0;
	return m_PopupOffset;
}

void CMessageHandler::DisplayMessage(const CMessageValue& message, const CMessageAction& action)
{
	// The main thread too queues while it works on a task of a parallel pass, so that the messages come out in
	// the order of the tasks whichever threads ran them.
	if (std::this_thread::get_id() == m_MainThread && t_WorkerTask == NO_TASK)
	{
		Show(message, action);
		return;
	}
	const std::lock_guard<std::mutex> lock(m_QueueMutex);
	// The sender's message may be gone by the time of delivery, so the queue keeps its own clone,
	// which also preserves a derived message type.
	m_Queue.push_back({t_WorkerTask, message.Clone(), action});
}

// Sets the task of the calling thread alone, and it holds until the next call. The main thread
// must be set back to NO_TASK, or its later messages go on being queued.
void CMessageHandler::SetWorkerTask(int task)
{
	t_WorkerTask = task;
}

// Messages queued for tasks 7, 2, 7 and NO_TASK are shown as 2, 7, 7 and NO_TASK.
void CMessageHandler::DeliverQueuedMessages()
{
	std::vector<SQueuedMessage> queue;
	{
		const std::lock_guard<std::mutex> lock(m_QueueMutex);
		// The lock covers only the swap. Showing happens without it, so a message queued meanwhile
		// neither blocks nor disturbs the loop; it waits for the next delivery.
		queue.swap(m_Queue);
	}
	// A task's messages were queued by one thread in the order it posted them; the stable sort keeps that.
	std::stable_sort(queue.begin(), queue.end(),
		[](const SQueuedMessage& a, const SQueuedMessage& b) { return a.task < b.task; });
	for (const SQueuedMessage& queued : queue)
		Show(*queued.message, queued.action);
}

void CMessageHandler::Show(const CMessageValue& message, const CMessageAction& action)
{
	CGameState* state = CGameState::GetInstance();
	// The calls below use the idler without asking again, so its absence has to end the method
	// here.
	if (!state->HasIdler() || !m_DisplayEnabled || !MessagePopupsEnabled())
		return;
	const CMessageType* type = message.GetType();
	ShowPopupOrIcon(message, action);
	if (type->IsOnMap())
		ShowOnMap(message);
	if (type->IsLogged())
	{
		// The wrapper carries the action into the log, where RunAction calls it; a message without
		// one is logged as it is.
		if (action)
			state->GetIdler()->AddLogMessage(CMessageLogEntry(message, action));
		else
			state->GetIdler()->AddLogMessage(message);
	}
	CLog("messagehandler", __LINE__, LOG_GAME) << ToPlainText(message.GetLogText()) << std::endl;
}

void CMessageHandler::ShowPopupOrIcon(const CMessageValue& message, const CMessageAction& action) const
{
	const CMessageType* type = message.GetType();
	CGameState* state = CGameState::GetInstance();
	CIdlerServices* idler = state->GetIdler();
	// The icon is tested first: a type with both icon and popup set gives only the icon, and does
	// not pause.
	if (type->IsIcon())
	{
		idler->AddMessageIcon(std::make_unique<CMessageIcon>(message, action));
		return;
	}
	if (!type->IsPopup() && !type->IsPausePopup())
		return;
	idler->AddMessagePopup(message, action);
	CSession* session = idler->GetSession();
	// The pause goes through the session as a command of the local player, and is left out when
	// the game is already paused.
	if (type->IsPausePopup() && !idler->IsMultiplayer() && !idler->IsPaused() && session != nullptr)
		session->PostCommand(new CPauseGameCommand(state->GetLocalPlayer(), true));
}

void CMessageHandler::ShowOnMap(const CMessageValue& message) const
{
	const CProvince* location = message.GetLocation();
	if (location == nullptr)
		return;
	// A type named "X" takes its map text from the key "X_MAP"; the message's parameters must be
	// added before the text is localised.
	CTextObject text(message.GetType()->GetName() + "_MAP");
	message.AddParameterVariables(text);
	ShowMapText(*location, LocaliseText(text));
}

void CMessageHandler::ShowMapText(const CProvince& province, const std::string& text)
{
	CGameState::GetInstance()->GetIdler()->ShowMessageMapText(province, text);
}
