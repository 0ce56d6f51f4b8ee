/*
 * Writes log lines to one file per channel and folds repeated lines into a count. The constructor
 * opens the files, registers each as the sink of its channel and installs the router last, so that
 * no line is routed before its sink stands. Each file guards its stream and its repeat count with
 * its own mutex.
 */
#include "lobbyserver/LobbyLogFiles.h"

#include "core/FileException.h"
#include "core/LogChannels.h"
#include "core/LogRouter.h"
#include "core/NullLogger.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace
{
	// One log file, appended to: "[file:line]: text" a line, flushed at once so that a crash loses nothing.
	// A line that comes again and again is written once; its count follows when another line comes,
	// when the file closes, or after a minute of repeats.
	class CLobbyLogFile : public CLogger
	{
	public:
		explicit CLobbyLogFile(const std::string& path)
			: m_Stream(std::fopen(path.c_str(), "ab"))
		{
			if (m_Stream == nullptr)
				throw CFileException("lobbylogfiles", __LINE__, "Could not open log file: " + path);
		}
		~CLobbyLogFile() override
		{
			WriteRepeats();
			std::fclose(m_Stream);
		}

		void Write(std::uint32_t, const std::string& sourceFile, int line, const std::string& text) override
		{
			// The source position is part of the text compared, so the same message from another
			// place is no repeat. The line is built before the lock to keep the locked part short.
			std::string out = FormatSource(sourceFile, line) + text;
			std::lock_guard lock(m_Mutex);
			const auto now = std::chrono::steady_clock::now();
			if (out == m_Last)
			{
				// For a line written at 0 s and repeated at 10, 20 and 70 s, the first two repeats
				// are just counted; the third writes "3 times more" and starts a new minute.
				++m_Repeats;
				if (now - m_RepeatsSince < std::chrono::minutes(1))
					return;
				WriteRepeats();
				m_RepeatsSince = now;
				return;
			}
			// The count says "the line above", so it must be written before the new line.
			WriteRepeats();
			std::fwrite(out.data(), 1, out.size(), m_Stream);
			std::fflush(m_Stream);
			m_Last = std::move(out);
			m_RepeatsSince = now;
		}

	private:
		// Takes no lock itself: Write() calls it with m_Mutex held, and a std::mutex must not be
		// locked twice by one thread.
		void WriteRepeats()
		{
			if (m_Repeats == 0)
				return;
			const std::string count = "(the line above came " + std::to_string(m_Repeats) + (m_Repeats == 1 ? " time" : " times") + " more)\n";
			std::fwrite(count.data(), 1, count.size(), m_Stream);
			std::fflush(m_Stream);
			m_Repeats = 0;
		}

		std::FILE* m_Stream;
		std::mutex m_Mutex;
		std::string m_Last;
		std::size_t m_Repeats = 0;
		// When the last line or the last count of its repeats was written.
		std::chrono::steady_clock::time_point m_RepeatsSince;
	};

	struct SLobbyLogBinding
	{
		const char* name;
		std::uint32_t channel;
		bool always;
	};

	const SLobbyLogBinding LOBBY_LOG_FILES[] = {
		{"metaserver", LOG_METASERVER, true},
		{"system", LOG_KERNEL_RELEASE, true},
		{"system_error", LOG_VANTOR_ERROR, true},
		{"network", LOG_MESSAGING_DEBUG, false},
	};
}

CLobbyLogFiles::CLobbyLogFiles(const std::string& folder, bool debug)
{
	// A failure here is not reported at once; it shows when a file in the folder cannot be opened,
	// which throws.
	std::error_code ignored;
	std::filesystem::create_directories(folder, ignored);
	SetDefaultLogSink(new CNullLogger());
	for (const SLobbyLogBinding& file : LOBBY_LOG_FILES)
	{
		if (!file.always && !debug)
			continue;
		// The sink is registered by its plain address, which stays valid when the vector grows
		// because the vector holds pointers.
		m_Files.push_back(std::make_unique<CLobbyLogFile>(folder + "/" + file.name + ".log"));
		RegisterLogSink(file.channel, m_Files.back().get());
	}
	SetLogger(new CLogRouter());
}

CLobbyLogFiles::~CLobbyLogFiles()
{
	// Must come first, or a line logged meanwhile could be routed to a file already destroyed.
	SetLogger(nullptr);
	m_Files.clear();
}
