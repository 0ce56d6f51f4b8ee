/*
 * Routes log lines by channel number through one table shared by the whole process, guarded by a
 * shared mutex: writers look up side by side, registration locks alone.
 */
#include "core/LogRouter.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace
{
using ChannelTable = std::unordered_map<std::uint32_t, CLogger*>;

std::shared_mutex& ChannelTableMutex()
{
	static std::shared_mutex mutex;
	return mutex;
}

std::unique_ptr<ChannelTable>& Channels()
{
	static std::unique_ptr<ChannelTable> table;
	return table;
}

std::unique_ptr<CLogger>& DefaultSink()
{
	static std::unique_ptr<CLogger> sink;
	return sink;
}
}

CLogRouter::~CLogRouter()
{
	std::unique_lock lock(ChannelTableMutex());
	Channels().reset();
}

void CLogRouter::Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text)
{
	CLogger* sink = nullptr;
	{
		std::shared_lock lock(ChannelTableMutex());
		if (const auto& table = Channels())
		{
			const auto found = table->find(channel);
			if (found != table->end())
				sink = found->second;
		}
		// Reached for an unbound channel and also for one bound to null, so registering null sends
		// a channel back to the default sink.
		if (!sink)
			sink = DefaultSink().get();
	}
	if (sink)
		sink->Write(channel, sourceFile, line, text);
}

void RegisterLogSink(std::uint32_t channel, CLogger* sink)
{
	std::unique_lock lock(ChannelTableMutex());
	auto& table = Channels();
	if (!table)
		table = std::make_unique<ChannelTable>();
	(*table)[channel] = sink;
}

void SetDefaultLogSink(CLogger* sink)
{
	std::unique_lock lock(ChannelTableMutex());
	auto& slot = DefaultSink();
	// Resetting a unique_ptr to the pointer it already holds would delete the sink and keep its
	// address.
	if (slot.get() != sink)
		slot.reset(sink);
}
