// The host's check of the game-setup chat: a machine writes only under the name of the player it announced, only
// the host writes notices, and each machine writes at a bounded rate, its announcements of its player (joining or
// leaving) counted as lines. Refusals go to the game log, a run of lines over the rate as one line when it starts
// and one with its count when it ends. Allowances belong to the machines' addresses and last as long as the setup, so
// that leaving and joining again gives no fresh one; an allowance that is full again, with no machine of its address
// left, is as a fresh one would be and goes.
#pragma once

#include "chat/ChatRateLimit.h"
#include "chat/ChatSenderCheck.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

class CSetupChatGuard : public CChatSenderCheck
{
public:
	// A machine may write this many lines at once, and one more each LINE_SECONDS after.
	static constexpr double BURST_LINES = CChatRateLimit::BURST_LINES;
	static constexpr double LINE_SECONDS = CChatRateLimit::LINE_SECONDS;

	// The address a machine's connection comes from.
	static constexpr uint32_t UNKNOWN_ADDRESS = 0xFFFFFFFF;

	// Seconds of a steady clock; the default is the machine's monotonic clock.
	using Clock = std::function<double()>;
	// The address of a machine's connection, UNKNOWN_ADDRESS when there is none (the host's own machine); without it
	// every machine counts as an address of its own.
	using AddressOf = std::function<uint32_t(int32_t machine)>;
	explicit CSetupChatGuard(Clock clock = Clock(), AddressOf addressOf = AddressOf());

	// A standard line under the name of the player the machine announced, within its rate.
	bool MayPost(int32_t machine, const CChatLine& line) override;
	// Whether the machine's address has written its lines for now; when it has not, this takes one of them.
	bool IsRateLimited(int32_t machine);
	// The machine left: it is forgotten, and with it every allowance that is full again and that no machine still
	// here shares.
	void Forget(int32_t machine);
	// How many machines the guard knows, and how many allowances it keeps.
	std::size_t GetMachineCount() const { return m_Machines.size(); }
	std::size_t GetAllowanceCount() const { return m_Allowances.size(); }

private:
	// An address, or a machine without one above the range of addresses.
	using Key = uint64_t;
	Key KeyOf(int32_t machine);

	Clock m_Clock;
	AddressOf m_AddressOf;
	std::map<int32_t, Key> m_Machines;
	std::map<Key, CChatRateLimit> m_Allowances;
};
