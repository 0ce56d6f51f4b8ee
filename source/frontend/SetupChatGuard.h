// The host's check of the game-setup chat: a machine writes only under the name of the player it announced, only
// the host writes notices, and each machine writes at a bounded rate, its announcements of its player (joining or
// leaving) counted as lines. Refusals go to the game log, a run of lines over the rate as one line when it starts
// and one with its count when it ends. A machine's allowance is kept until the machine leaves the game.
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

	// Seconds of a steady clock; the default is the machine's monotonic clock.
	using Clock = std::function<double()>;
	explicit CSetupChatGuard(Clock clock = Clock());

	// A standard line under the name of the player the machine announced, within its rate.
	bool MayPost(int32_t machine, const CChatLine& line) override;
	// Whether the machine has written its lines for now; when it has not, this takes one of them.
	bool IsRateLimited(int32_t machine);
	// The machine left: its allowance goes.
	void Forget(int32_t machine);
	// How many machines have an allowance.
	std::size_t GetMachineCount() const { return m_Allowances.size(); }

private:
	Clock m_Clock;
	std::map<int32_t, CChatRateLimit> m_Allowances;
};
