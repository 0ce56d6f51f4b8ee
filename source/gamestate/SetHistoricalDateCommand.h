// The command that moves the game being set up to a start date on every machine.
#pragma once

#include "core/Date.h"
#include "network/Command.h"

#include <cstdint>

class CSetHistoricalDateCommand : public CCommand
{
public:
	// The map's rendering switches a new start date allows.
	static constexpr std::uint32_t START_DATE_RENDER_FLAGS = 0xEF9B;

	CSetHistoricalDateCommand();
	explicit CSetHistoricalDateCommand(const CDate& date);
	CSetHistoricalDateCommand(const CSetHistoricalDateCommand& other) = default;

	// After the base keys: "date".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A new date resets the game to it; the date's derived state, the map's rendering options and colours
	// are refreshed either way.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the game up.
	bool IsAllowedFrom(int32_t machine) const override;

	const CDate& GetDate() const { return m_Date; }

private:
	CDate m_Date = CDate::InitNull();
};
