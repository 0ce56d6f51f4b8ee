/*
 * Brings the game up step by step on top of the engine application, and holds the lobby login
 * while it runs. The steps are separate calls that share the global map, game state and checksum
 * record, so their order rests with the caller: the checksum's value feeds the map data, and the
 * graphical map is built over that same map. The steps that draw test for the graphics object or
 * the interface manager and do less without them. The loaded map ends up with a main-loop state:
 * the editor, the installed front end or a plain idler.
 */
#include "application/GameApplication.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include "application/FrameScript.h"
#include "application/Idler.h"
#include "application/IdlerMap.h"
#include "application/LanguageIdler.h"
#include "application/LoadScreen.h"
#include "application/NudgeIdler.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/StopRequest.h"
#include "core/SynchedRandom.h"
#include "core/SystemInterface.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/TreePlacement.h"
#include "map/SeasonSettings.h"
#include "graphics/Graphics.h"
#include "gui/GuiManager.h"
#include "maprender/GameGraphics.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ProvinceColours.h"
#include "network/Session.h"
#include "platform/SdlWindow.h"
#include "rules/DirectorySettings.h"
#include "script/SystemSettings.h"
#include "script/ProgramVersions.h"
#include "script/Version.h"

namespace
{
	// The program file whose bytes go into the checksum.
	const char* const PROGRAM_FILE = "/proc/self/exe";
	// Counts from 0 in CURSOR_FILES, where slot 1 is busy.ani, so the two have to change together.
	const int BUSY_CURSOR = 1;

	const char* const CURSOR_FILES[] = {"/cursors/normal.cur", "/cursors/busy.ani", "/cursors/cant_move.cur",
		"/cursors/dragselect.ani", "/cursors/selected.cur", "/cursors/no_move.ani", "/cursors/friendly_move.ani",
		"/cursors/attack_move.ani", "/cursors/embark.cur", "/cursors/exploration.cur"};

	// The leading slash lets each name be joined straight to a folder: "map" and "/default.map"
	// give "map/default.map", and a mod's map path is joined the same way.
	const char* const MAP_FILES[] = {"/default.map", "/cache/time", "/continent.txt", "/city_connections.txt"};

	// The native path of a data file: the folder of the file tree that holds it, or the working folder.
	std::string CompleteDataPath(const std::string& name)
	{
		// The file tree is asked without a leading slash: "/cursors/busy.ani" becomes
		// "cursors/busy.ani".
		const std::string treePath = name.substr(name.find_first_not_of('/'));
		if (!CVirtualFileSystem::FileExists(treePath))
			return treePath;
		CVfsFile file(treePath, FILE_BINARY, false, "rb");
		std::error_code error;
		// The reported place can be empty or something other than a directory, and no native path
		// could be built under it, so the relative path is returned instead. The error code keeps
		// is_directory from throwing.
		if (file.GetRealDir().empty() || !std::filesystem::is_directory(file.GetRealDir(), error))
			return treePath;
		return file.GetRealDir() + "/" + treePath;
	}

	// Which of the two folders a kind of content is read from; both can be set at once.
	struct SModes
	{
		bool base;
		bool mod;
	};

	// Mode 0 reads the game's folder only, mode 1 the mod's only, mode 2 both.
	SModes GetModes(const CDirectorySettings& settings, int content)
	{
		const int mode = settings.GetMode(content);
		return SModes{mode != DIRECTORY_REPLACE, mode != DIRECTORY_BASE};
	}

	void AddFolders(CVersion& checksum, const CDirectorySettings& settings, int content, const char* baseFolder)
	{
		const SModes modes = GetModes(settings, content);
		if (modes.base)
			checksum.AddDirectory(baseFolder, ".txt", true);
		if (modes.mod)
			checksum.AddDirectory(settings.GetModPath(content), ".txt", true);
	}

	// The flag of every country, the mod's where it has one.
	void AddFlagFiles(CVersion& checksum)
	{
		CFlagTextureMap::AddFlagChecksums(checksum, CFlagTextureMap::GetExpectedNames(CFlagTextureMap::GetCountryTags()));
	}

	// Overwrites the text's bytes, as far as its buffer reaches, before the text is emptied and its buffer freed.
	void WipeText(std::string& text)
	{
		// Growing to the capacity needs no new buffer and brings the bytes behind the current text
		// within reach, where the tail of a longer earlier text may still lie.
		text.resize(text.capacity());
		// A plain memset on memory about to be freed may be dropped as having no effect;
		// explicit_bzero is not.
		explicit_bzero(text.data(), text.size());
		text.clear();
		text.shrink_to_fit();
	}

	// The program file is read natively; its bytes sum as a data file's would.
	void AddProgramFile(CVersion& checksum)
	{
		std::ifstream file(PROGRAM_FILE, std::ios::binary);
		if (!file)
		{
			CLog("gameapplication", __LINE__, LOG_VANTOR_ERROR) << "Could not read the program file " << PROGRAM_FILE << std::endl;
			// The start-up goes on, with a checksum that lacks the program's bytes.
			return;
		}
		// Read at once: a program with debugging information runs to hundreds of megabytes.
		file.seekg(0, std::ios::end);
		// tellg gives -1 on failure; raised to 0 it makes an empty string instead of a request for
		// an enormous one.
		std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
		file.seekg(0, std::ios::beg);
		file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
		// A read that stops early would leave the zero filling at the end, and that must not be
		// summed.
		bytes.resize(static_cast<std::size_t>(file.gcount()));
		checksum.AddBytes(bytes);
	}
}

CGameApplication::CGameApplication(CSystemInterface* systemInterface)
	: CEngineApplication(systemInterface, NProgramVersions::APPLICATION)
	, m_GameVersion(std::make_unique<CVersion>(NProgramVersions::GAME))
{
}

// The body runs before the members and the engine base are destroyed, so both calls still find
// them whole.
CGameApplication::~CGameApplication()
{
	CLoadScreen::Close();
	ForgetLobbyLogin();
}

void CGameApplication::UpdateSessions()
{
	CEngineApplication::UpdateSessions();
	if (m_LobbySession != nullptr)
		m_LobbySession->Update();
}

void CGameApplication::SetLobbyPassword(const std::string& password)
{
	// Assigning a longer password could move the string to a new buffer and free the old one with
	// its characters still in it, hence the wipe first. The argument must not be the stored string
	// itself, which is empty by the time it is copied.
	WipeText(m_LobbyPassword);
	m_LobbyPassword = password;
}

void CGameApplication::ForgetLobbyLogin()
{
	// Only the pointer is dropped; the session is not deleted here.
	m_LobbySession = nullptr;
	WipeText(m_LobbyUserName);
	WipeText(m_LobbyPassword);
}

void CGameApplication::AppInit()
{
	CLog("gameapplication", __LINE__, LOG_KERNEL_RELEASE) << "App Init" << std::endl;
	CLog("gameapplication", __LINE__, LOG_KERNEL_RELEASE) << "Cursors Defines" << std::endl;
	GetMouse()->LoadCursors(GetCursorFiles());
	GetMouse()->SetCursor(BUSY_CURSOR);
	CSdlWindow::ShowSystemCursor(true);
	const double start = CSystemInterface::GetTime();
	GetSound().Install(GetSystemSettings()->GetMasterVolume());
	CLog("gameapplication", __LINE__, LOG_TIMING) << "Initiliasing Music & Sound<" << CSystemInterface::GetTime() - start << ">" << std::endl;
	// The function captures nothing, so the map and the graphics object can keep it after this
	// method has returned.
	const auto status = [](const std::string& key) { CLoadScreen::ShowStatusKey(key, false); };
	CMap::SetLoadStatusFunction(status);
	if (CGameGraphics* graphics = GetGameGraphics())
		graphics->SetLoadStatusFunction(status);
}

bool CGameApplication::ChooseLanguage(CFrameScript* script)
{
	CGuiManager* manager = GetGuiManager();
	// Without an interface there is no screen to ask on, so the start-up goes on as if a language
	// had been chosen.
	if (manager == nullptr)
		return true;
	auto* idler = new CLanguageIdler(*manager, *this);
	SetIdler(idler);
	// A main loop of its own: it turns until something run within a frame clears the flag through
	// SetLanguageSelectionPending, and not at all when the flag is already clear.
	while (m_LanguageSelectionPending)
	{
		// Tested from left to right: a stop request or a failed script step ends the loop before
		// another frame is run.
		if (CStopRequest::IsRaised() || (script != nullptr && !script->Step(*this)) || !RunFrame())
			return false;
	}
	// The state stays current, without its windows, until the next state replaces it.
	idler->Leave();
	return true;
}

void CGameApplication::SetLoadingTip()
{
	if (CGameGraphics* graphics = GetGameGraphics())
		graphics->SetLoadingText(CLoadScreen::PickTip());
}

void CGameApplication::OpenLoadScreen()
{
	SetLoadingTip();
	CGameGraphics* graphics = GetGameGraphics();
	CGuiManager* manager = GetGuiManager();
	if (graphics != nullptr && graphics->HasDevice() && manager != nullptr)
		CLoadScreen::Open(*graphics, *manager, false);
}

std::vector<std::string> CGameApplication::GetCursorFiles()
{
	std::vector<std::string> files;
	for (const char* name : CURSOR_FILES)
		files.push_back(CompleteDataPath(name));
	return files;
}

std::string CGameApplication::LoadSoundEffects()
{
	CLoadScreen::ShowStatusKey("LOADING_SOUNDS", false);
	const double start = CSystemInterface::GetTime();
	std::string problem = GetSound().LoadSoundEffects();
	CLog("gameapplication", __LINE__, LOG_TIMING) << "Loading Soundeffects <" << CSystemInterface::GetTime() - start << ">" << std::endl;
	return problem;
}

void CGameApplication::CreateChecksum()
{
	CLoadScreen::ShowStatusKey("CREATING_CHKSUM", true);
	const double start = CSystemInterface::GetTime();
	// Without directory settings the game's own folders are summed.
	const CDirectorySettings& settings = CDirectorySettings::GetCurrent();
	CVersion& checksum = GetChecksum();

	// The common folder does not go through AddFolders, which sums the .txt files of one folder on
	// each side: here the game's side takes .lua files too, and both sides name subfolders.
	const SModes common = GetModes(settings, CONTENT_COMMON);
	if (common.base)
	{
		checksum.AddDirectory("common", ".txt", true);
		checksum.AddDirectory("common/countries", ".txt", true);
		checksum.AddDirectory("common", ".lua", true);
	}
	if (common.mod)
	{
		const std::string modCommon = settings.GetModPath(CONTENT_COMMON);
		checksum.AddDirectory(modCommon, ".txt", true);
		for (const char* folder : {"/countries", "/technologies", "/units"})
			checksum.AddDirectory(modCommon + folder, ".txt", true);
	}
	AddFolders(checksum, settings, CONTENT_EVENTS, "events");
	AddFolders(checksum, settings, CONTENT_DECISIONS, "decisions");
	AddFolders(checksum, settings, CONTENT_HISTORY, "history");
	const SModes map = GetModes(settings, CONTENT_MAP);
	if (map.base)
	{
		for (const char* name : MAP_FILES)
			checksum.AddFile(std::string("map") + name);
	}
	if (map.mod)
	{
		for (const char* name : MAP_FILES)
			checksum.AddFile(settings.GetModPath(CONTENT_MAP) + name);
	}
	AddFlagFiles(checksum);
	AddProgramFile(checksum);
	// A run that logs its random numbers sums one more text than a run that does not.
	if (IsRandomLogEnabled())
		checksum.AddText("RANDOMLOG");

	const double seconds = CSystemInterface::GetTime() - start;
	CLog("gameapplication", __LINE__, LOG_TIMING) << "Creating checksum for all files took " << seconds << " seconds." << std::endl;
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Checksum is " << checksum.GetText() << "    " << checksum.GetData() << std::endl;
}

void CGameApplication::BumpChecksum()
{
	CVersion& checksum = GetChecksum();
	// Added as unsigned because signed overflow is undefined: 2147483647 goes on to -2147483648.
	checksum.SetData(static_cast<int32_t>(static_cast<uint32_t>(checksum.GetData()) + 1u));
}

void CGameApplication::InitMapData()
{
	CMap* map = CMap::GetInstance();
	map->ClearTemplatePixels();
	CLog("gameapplication", __LINE__, LOG_TIMING) << "clean" << std::endl;
	// The cast keeps the bits of a negative checksum: -1 is passed as 4294967295.
	map->LoadPositionsAndDistances(static_cast<std::uint32_t>(GetChecksum().GetData()));
	map->ReadSeasons();
	// The seasons have to be read before they can be set to a date, and the date is the one the
	// game state holds at this moment.
	map->GetSeasonSettings().Update(CGameState::GetInstance()->GetDate());
	CTreePlacement::StampForests(*map);
}

// Null comes back in two ways: without a device the failure text is left untouched, and after a
// failed load it is filled. A caller that passes an empty string can tell them apart.
std::unique_ptr<CGraphicalMap> CGameApplication::LoadGraphicalMap(std::string& failure)
{
	CGraphics* graphics = GetGraphics();
	if (graphics == nullptr || !graphics->HasDevice())
		return nullptr;
	auto map = std::make_unique<CGraphicalMap>(*graphics, *CMap::GetInstance());
	const auto status = [](const std::string& key) { CLog("gameapplication", __LINE__, LOG_APPLICATION_DEBUG) << key << std::endl; };
	if (map->Load(status))
		return map;
	// Copied out now, because the map is destroyed on return.
	failure = map->GetError();
	return nullptr;
}

namespace
{
CGameApplication::FrontEndMaker& FrontEndMakerSlot()
{
	// Built on the first call, so a maker can be installed at any time, even while other static
	// objects are still being constructed.
	static CGameApplication::FrontEndMaker maker;
	return maker;
}
}

void CGameApplication::SetFrontEndMaker(FrontEndMaker maker)
{
	// Replaces the maker before it; an empty function brings back the plain idler.
	FrontEndMakerSlot() = std::move(maker);
}

CIdler* CGameApplication::MakeFrontEnd(CGameApplication& application, std::unique_ptr<CGraphicalMap> map)
{
	if (FrontEndMakerSlot())
		return FrontEndMakerSlot()(application, std::move(map));
	auto* idler = new CIdler;
	// A map that is not handed on here is destroyed with the parameter, and the idler starts
	// without one.
	if (map && application.GetGraphics() != nullptr)
		idler->ShowMap(std::move(map), application.GetGraphics()->GetScreenWidth(), application.GetGraphics()->GetScreenHeight());
	return idler;
}

std::string CGameApplication::InitGraphicalMap(bool editor)
{
	std::string failure;
	std::unique_ptr<CGraphicalMap> map = LoadGraphicalMap(failure);
	// Without a device the text is still empty, so an empty result does not prove that a state was
	// installed.
	if (!map)
		return failure;
	if (editor)
	{
		// Not null here: LoadGraphicalMap returns a map only when there is a graphics object with
		// a device.
		CGraphics* graphics = GetGraphics();
		SetIdler(new CNudgeIdler(*this, std::move(map), graphics->GetScreenWidth(), graphics->GetScreenHeight()));
		return std::string();
	}
	if (FrontEndMakerSlot())
	{
		SetIdler(FrontEndMakerSlot()(*this, std::move(map)));
		return std::string();
	}
	CGraphics* graphics = GetGraphics();
	// Held by a unique pointer until the map mode is set, so that a failure frees the idler and
	// its map before the game state or the main loop has seen them.
	auto idler = std::make_unique<CIdler>();
	idler->ShowMap(std::move(map), graphics->GetScreenWidth(), graphics->GetScreenHeight());
	if (!idler->GetShownMap()->SetMapMode(MAP_MODE_POLITICAL))
		return idler->GetShownMap()->GetMap().GetError();
	// The game state gets a plain pointer, taken before release empties the unique one.
	CGameState::GetInstance()->SetIdler(idler.get());
	SetIdler(idler.release());
	return std::string();
}
