// The combat commands of "combat_commands.txt" and the combat events of "combat_events.txt", with the shared
// words for combat phases (0 bombard, 1 combat, 2 pursue) and flanks (0 centre, 1 left, 2 right, 3 reserves).
#pragma once

#include "core/HashTable.h"
#include "rules/CombatCommand.h"
#include "rules/CombatEvent.h"

#include <memory>
#include <string>
#include <vector>

class CScriptReader;

// What a phase or flank word that names none reads as.
constexpr int NO_COMBAT_PHASE = 3;
constexpr int NO_FLANK = 4;

// The phase's localisation key ("PHASE_BOMBARD") and name word ("bombard"); a phase outside 0 to 2 gives "".
const char* GetCombatPhaseKey(int phase);
const char* GetCombatPhaseName(int phase);
// "bombard", "combat" and "pursue" by keyword number; NO_COMBAT_PHASE for any other.
int GetPhaseFromToken(int keyword);
// The flank's name ("center") and interface name ("center_u"); a flank outside 0 to 3 gives "".
const char* GetFlankName(int flank);
const char* GetFlankGuiName(int flank);
// "center", "centre", "left", "right" and "reserves" by keyword number; NO_FLANK for any other.
int GetFlankFromToken(int keyword);

class CCombatCommandDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static CCombatCommandDatabase* GetInstance();
	static void DestroyInstance();

	CCombatCommandDatabase(const CCombatCommandDatabase&) = delete;
	CCombatCommandDatabase& operator=(const CCombatCommandDatabase&) = delete;

	// Replaces the events with the file's, after the default "no_event", and links the follow-up events. The
	// commands point at events: read the commands again after the events.
	void ReadEvents(CScriptReader& reader);
	// Replaces the commands with the file's, after the default "no_command".
	void ReadCommands(CScriptReader& reader);

	// By index; outside the list the default.
	const CCombatCommand* GetCommand(int index) const;
	const CCombatEvent* GetEvent(int index) const;
	// The event of that name read last; null when there is none.
	const CCombatEvent* FindEvent(const std::string& name) const;
	const CCombatCommand* FindCommand(const std::string& name) const;

	int GetNumCommands() const { return static_cast<int>(m_Commands.size()); }
	int GetNumEvents() const { return static_cast<int>(m_Events.size()); }
	// The default first; then the commands for land, or those only for sea.
	const std::vector<const CCombatCommand*>& GetLandCommands() const { return m_LandCommands; }
	const std::vector<const CCombatCommand*>& GetNavalCommands() const { return m_NavalCommands; }

private:
	struct SCommandKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CCombatCommand& command) { return command.GetName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};
	struct SEventKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CCombatEvent& event) { return event.GetName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CCombatCommandDatabase();
	~CCombatCommandDatabase();
	void ClearCommands();
	void ClearEvents();
	void AddCommand(std::unique_ptr<CCombatCommand> command);

	CHashTable<CCombatCommand, SCommandKey> m_CommandTable;
	std::vector<std::unique_ptr<CCombatCommand>> m_Commands;
	std::vector<const CCombatCommand*> m_LandCommands;
	std::vector<const CCombatCommand*> m_NavalCommands;
	CHashTable<CCombatEvent, SEventKey> m_EventTable;
	std::vector<std::unique_ptr<CCombatEvent>> m_Events;
};
