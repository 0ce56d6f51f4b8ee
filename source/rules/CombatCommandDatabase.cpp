/*
 * Owns the combat commands and events and finds them by index or name, beside fixed word tables
 * for phases and flanks. The clear functions put a default at index 0 of each list, which index
 * lookups fall back on. Reading a file clears the old list, then hands each braced definition to a
 * lambda that builds, reads and stores one object. Commands hold raw pointers to events, and
 * ReadEvents destroys the earlier ones, so events come first and commands are read again after
 * them.
 */
#include "rules/CombatCommandDatabase.h"

#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// Returns the pointer by reference so that GetInstance can fill it and DestroyInstance can reset
// it.
CCombatCommandDatabase*& CombatCommandDatabaseInstance()
{
	static CCombatCommandDatabase* instance = nullptr;
	return instance;
}

struct SPhaseWords
{
	const char* key;
	const char* name;
};
// Indexed by phase number, in the order GetPhaseFromToken returns. The middle phase is named
// "fire" here, while its script word is "combat".
constexpr SPhaseWords PHASES[] = {{"PHASE_BOMBARD", "bombard"}, {"PHASE_COMBAT", "fire"}, {"PHASE_PURSUE", "pursue"}};

struct SFlankWords
{
	const char* name;
	const char* guiName;
};
// Indexed by flank number, so the order has to match GetFlankFromToken.
constexpr SFlankWords FLANKS[] = {{"center", "center_u"}, {"left", "left_u"}, {"right", "right_u"}, {"reserves", "reserves_u"}};

// Reads the statements of a file one definition at a time and hands each to the database's reader.
template <class Function>
class CDefinitionReader : public CPersistent
{
public:
	explicit CDefinitionReader(Function read) : m_Read(read) {}
	void ReadMember(CScriptReader& reader, int) override
	{
		// A definition has to be a brace block; a plain value is skipped and the reading goes on
		// with the next statement.
		if (reader.GetValueType() != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		m_Read(reader);
	}

private:
	Function m_Read;
};
}

const char* GetCombatPhaseKey(int phase)
{
	return phase >= 0 && phase < 3 ? PHASES[phase].key : "";
}

const char* GetCombatPhaseName(int phase)
{
	return phase >= 0 && phase < 3 ? PHASES[phase].name : "";
}

int GetPhaseFromToken(int keyword)
{
	switch (keyword)
	{
	case KEYWORD_BOMBARD:
		return 0;
	case KEYWORD_COMBAT:
		return 1;
	case KEYWORD_PURSUE:
		return 2;
	default:
		return NO_COMBAT_PHASE;
	}
}

const char* GetFlankName(int flank)
{
	return flank >= 0 && flank < 4 ? FLANKS[flank].name : "";
}

const char* GetFlankGuiName(int flank)
{
	return flank >= 0 && flank < 4 ? FLANKS[flank].guiName : "";
}

int GetFlankFromToken(int keyword)
{
	switch (keyword)
	{
	case KEYWORD_CENTER:
	case KEYWORD_CENTRE:
		return 0;
	case KEYWORD_LEFT:
		return 1;
	case KEYWORD_RIGHT:
		return 2;
	case KEYWORD_RESERVES:
		return 3;
	default:
		return NO_FLANK;
	}
}

CCombatCommandDatabase* CCombatCommandDatabase::GetInstance()
{
	CCombatCommandDatabase*& instance = CombatCommandDatabaseInstance();
	if (instance == nullptr)
		instance = new CCombatCommandDatabase();
	return instance;
}

void CCombatCommandDatabase::DestroyInstance()
{
	CCombatCommandDatabase*& instance = CombatCommandDatabaseInstance();
	delete instance;
	// Without the reset, the next GetInstance would return the deleted object instead of making a
	// new one.
	instance = nullptr;
}

CCombatCommandDatabase::CCombatCommandDatabase()
	: m_CommandTable(BUCKET_COUNT)
	, m_EventTable(BUCKET_COUNT)
{
	// Both defaults exist from construction on, so index lookups work before any file has been
	// read.
	ClearEvents();
	ClearCommands();
}

CCombatCommandDatabase::~CCombatCommandDatabase()
{
	// The tables point at objects the vectors own. Members are destroyed in reverse order of
	// declaration, so m_Events would go before m_EventTable; emptying the tables here leaves them
	// no dangling pointers.
	m_CommandTable.Clear();
	m_EventTable.Clear();
}

void CCombatCommandDatabase::ClearEvents()
{
	// The table lets go of the events before the vector frees them.
	m_EventTable.Clear();
	m_Events.clear();
	m_Events.push_back(std::make_unique<CCombatEvent>("no_event", 0));
	m_EventTable.Insert(m_Events.back().get());
}

void CCombatCommandDatabase::ClearCommands()
{
	// The table and the two filtered lists hold raw pointers into m_Commands, so they are emptied
	// first.
	m_CommandTable.Clear();
	m_LandCommands.clear();
	m_NavalCommands.clear();
	m_Commands.clear();
	auto none = std::make_unique<CCombatCommand>("no_command", 0);
	m_LandCommands.push_back(none.get());
	m_NavalCommands.push_back(none.get());
	m_CommandTable.Insert(none.get());
	// The move comes last because it leaves none empty, and the lines above still need its
	// pointer.
	m_Commands.push_back(std::move(none));
}

void CCombatCommandDatabase::ReadEvents(CScriptReader& reader)
{
	ClearEvents();
	auto readEvent = [this](CScriptReader& in) {
		// The name is copied before ReadObject moves the reader on to the keys inside the
		// definition.
		const std::string name = in.GetKey().text;
		const CCombatEvent* known = FindEvent(name);
		// A duplicate is only reported: it is still stored under its own index, and lookups by
		// name then find the later one.
		if (known != nullptr && known->IsValid())
			CLog("combatcommanddatabase", __LINE__, LOG_ERROR) << "Duplicate combat event: " << name << std::endl;
		// The count before the push is the position the event will take: with only "no_event"
		// present, the first event of the file gets index 1.
		auto event = std::make_unique<CCombatEvent>(name, GetNumEvents());
		in.ReadObject(*event);
		m_EventTable.Insert(event.get());
		m_Events.push_back(std::move(event));
	};
	CDefinitionReader<decltype(readEvent)> file(readEvent);
	file.Read(reader);
	// Follow-ups are linked in a second pass, once the whole file is read, so an event may name
	// one defined further down.
	for (const auto& event : m_Events)
	{
		if (event->GetNextName().empty())
			continue;
		const CCombatEvent* next = FindEvent(event->GetNextName());
		// An unknown name, or "no_event" itself, leaves the event without a follow-up.
		event->SetNextEvent(next != nullptr && next->IsValid() ? next : nullptr);
	}
}

void CCombatCommandDatabase::ReadCommands(CScriptReader& reader)
{
	ClearCommands();
	auto readCommand = [this](CScriptReader& in) {
		// As with events, the index is the position the command will take, so GetCommand can use
		// it directly.
		auto command = std::make_unique<CCombatCommand>(in.GetKey().text, GetNumCommands());
		in.ReadObject(*command);
		AddCommand(std::move(command));
	};
	CDefinitionReader<decltype(readCommand)> file(readCommand);
	file.Read(reader);
}

void CCombatCommandDatabase::AddCommand(std::unique_ptr<CCombatCommand> command)
{
	m_CommandTable.Insert(command.get());
	// Land wins when both flags are set. Since m_Land starts as true, a command reaches the naval
	// list only if its script turns land off and naval on; with both off it is found only by index
	// or name.
	if (command->IsLand())
		m_LandCommands.push_back(command.get());
	else if (command->IsNaval())
		m_NavalCommands.push_back(command.get());
	m_Commands.push_back(std::move(command));
}

const CCombatCommand* CCombatCommandDatabase::GetCommand(int index) const
{
	// front() is there for any bad index because the list holds at least "no_command".
	return index >= 0 && index < GetNumCommands() ? m_Commands[static_cast<size_t>(index)].get() : m_Commands.front().get();
}

const CCombatEvent* CCombatCommandDatabase::GetEvent(int index) const
{
	return index >= 0 && index < GetNumEvents() ? m_Events[static_cast<size_t>(index)].get() : m_Events.front().get();
}

const CCombatEvent* CCombatCommandDatabase::FindEvent(const std::string& name) const
{
	return m_EventTable.FindByKey(name);
}

const CCombatCommand* CCombatCommandDatabase::FindCommand(const std::string& name) const
{
	return m_CommandTable.FindByKey(name);
}
