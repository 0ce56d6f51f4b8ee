#include "core/StopRequest.h"
#include "platform/PosixStopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
	bool HasDefaultAction(int signal)
	{
		struct sigaction action = {};
		sigaction(signal, nullptr, &action);
		return action.sa_handler == SIG_DFL;
	}
}

// The first interrupt or terminate signal only asks the program to end; the second one ends it.
TEST(PosixStopSignals, FirstSignalRaisesTheStopRequestAndTheNextOneEndsTheProgram)
{
	for (int signal : {SIGINT, SIGTERM})
	{
		CStopRequest::Clear();
		CPosixStopSignals::Install();
		EXPECT_FALSE(HasDefaultAction(signal));
		ASSERT_EQ(std::raise(signal), 0);
		EXPECT_TRUE(CStopRequest::IsRaised()) << signal;
		EXPECT_EQ(CStopRequest::GetSignal(), signal);
		EXPECT_TRUE(HasDefaultAction(signal)) << "a second signal is not caught";
	}
	CPosixStopSignals::Remove();
	CStopRequest::Clear();
	EXPECT_FALSE(CStopRequest::IsRaised());
	EXPECT_EQ(CStopRequest::GetSignal(), 0);
}
