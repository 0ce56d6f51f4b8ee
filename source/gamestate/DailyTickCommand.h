// The command that carries the game clock: each one moves every machine of the session one played hour on,
// with the host's checksum list for the machines to compare theirs with.
#pragma once

#include "network/Command.h"

#include <cstdint>
#include <vector>

class CDailyTickCommand : public CCommand
{
public:
	// The most checksum entries a tick carries; a longer list is cut and compares as different.
	static constexpr std::size_t MAX_CHECKSUMS = 16384;

	CDailyTickCommand();
	// With repeat set the machines play hours until one begins a new day.
	CDailyTickCommand(const std::vector<int32_t>& checksums, bool repeat);
	CDailyTickCommand(const CDailyTickCommand& other) = default;

	// After the base keys: "value" with the checksums (left out when there are none), "daily_tick" with
	// the repeat flag.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host runs the clock.
	bool IsAllowedFrom(int32_t machine) const override;

	const std::vector<int32_t>& GetChecksums() const { return m_Checksums; }
	bool IsRepeat() const { return m_Repeat; }

private:
	std::vector<int32_t> m_Checksums;
	bool m_Repeat = false;
};
