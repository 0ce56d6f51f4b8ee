// One player of the session: the name, the machine it plays on, the country it leads and the date its
// machine last reported.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CPlayerInfo
{
public:
	// The machine id of a player without a machine: none yet, or disconnected.
	static constexpr int32_t NO_MACHINE = -1;
	static constexpr std::size_t MAX_NAME = 32;

	// 1 to 32 printable Windows-1252 characters, without the colour escape 0xA7, without the bytes no screen shows
	// (the soft hyphen 0xAD and 0x98), without blanks at either end and without a blank before a bracket, the form
	// the player list gives a name and its country ("Name (Country)").
	static bool IsValidName(std::string_view name);
	// Whether two names stand for one player as the screens show them: compared by their skeletons, their letters and
	// digits alone, without case or accents and with the letters the fonts draw alike (I, l, |, the broken bar, 1 and
	// the superscript one; O, 0 and the masculine ordinal; S and 5) taken for one and the letters two others draw
	// like taken for the two (m for rn, w for vv, d for cl), everything else (blanks, marks, signs, brackets, colour
	// codes, the bytes no screen shows) left out, though ! and $ may also read as the l and s they stand for; a name
	// also reads as what comes before its first opening bracket, as the player list writes a name and its country. A
	// name without a letter or a digit is compared whole.
	static bool IsSameName(std::string_view first, std::string_view second);
	// A typed name as a player's name: without the bytes a name may not hold, the blanks at its ends and before a
	// bracket, and what is beyond 32 bytes. Empty when nothing of it remains.
	static std::string MakeValidName(std::string_view typed);

	// The record a lookup gives when it finds no player: no name, no machine, no country.
	CPlayerInfo() = default;
	// A player who has just joined: no country yet, not the primary local player.
	CPlayerInfo(std::string name, int32_t machineId);

	const std::string& GetName() const { return m_Name; }
	int32_t GetMachineId() const { return m_MachineId; }
	void SetMachineId(int32_t machineId) { m_MachineId = machineId; }
	const CCountryTag& GetTag() const { return m_Tag; }
	void SetTag(const CCountryTag& tag) { m_Tag = tag; }
	// The player of this machine that the local interface follows when several share it.
	bool IsPrimaryLocal() const { return m_PrimaryLocal; }
	void SetPrimaryLocal(bool primary) { m_PrimaryLocal = primary; }
	// Set for every player the session admitted.
	bool IsPlaying() const { return m_Playing; }
	// The game date the player's machine last reported (lag control).
	const CDate& GetReportedDate() const { return m_ReportedDate; }
	void SetReportedDate(const CDate& date) { m_ReportedDate = date; }

	// Player records are the same when their machine ids are.
	bool operator==(const CPlayerInfo& other) const { return m_MachineId == other.m_MachineId; }

private:
	std::string m_Name;
	int32_t m_MachineId = NO_MACHINE;
	CCountryTag m_Tag;
	bool m_PrimaryLocal = false;
	bool m_Playing = true;
	CDate m_ReportedDate = CDate::InitNull();
};
