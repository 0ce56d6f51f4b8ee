#include "lobbyserver/LobbyLogFiles.h"

#include "core/FileException.h"
#include "core/LogChannels.h"
#include "core/LogRouter.h"
#include "core/NullLogger.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace
{
	// One log file, appended to: "[file:line]: text" a line, flushed at once so that a crash loses nothing.
	class CLobbyLogFile : public CLogger
	{
	public:
		explicit CLobbyLogFile(const std::string& path)
			: m_Stream(std::fopen(path.c_str(), "ab"))
		{
			if (m_Stream == nullptr)
				throw CFileException("lobbylogfiles", __LINE__, "Could not open log file: " + path);
		}
		~CLobbyLogFile() override { std::fclose(m_Stream); }

		void Write(std::uint32_t, const std::string& sourceFile, int line, const std::string& text) override
		{
			const std::string out = FormatSource(sourceFile, line) + text;
			std::lock_guard lock(m_Mutex);
			std::fwrite(out.data(), 1, out.size(), m_Stream);
			std::fflush(m_Stream);
		}

	private:
		std::FILE* m_Stream;
		std::mutex m_Mutex;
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
	std::error_code ignored;
	std::filesystem::create_directories(folder, ignored);
	SetDefaultLogSink(new CNullLogger());
	for (const SLobbyLogBinding& file : LOBBY_LOG_FILES)
	{
		if (!file.always && !debug)
			continue;
		m_Files.push_back(std::make_unique<CLobbyLogFile>(folder + "/" + file.name + ".log"));
		RegisterLogSink(file.channel, m_Files.back().get());
	}
	SetLogger(new CLogRouter());
}

CLobbyLogFiles::~CLobbyLogFiles()
{
	SetLogger(nullptr);
	m_Files.clear();
}
