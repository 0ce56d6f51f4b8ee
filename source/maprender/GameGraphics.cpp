/*
 * Extends the engine's graphics object with the game's own gfx types, the country flag atlas and
 * the loading screen. The constructor publishes the object through GetGameGraphics, installs the
 * flag source for system fonts and chooses a first picture. Load steps report keys to
 * ShowLoadingStatus, which hands them to the installed function or draws a frame itself. A full
 * loading frame is begun, filled with picture and interface, ended and presented here, while the
 * variant without a picture draws into a frame the caller has begun.
 */
#include "maprender/GameGraphics.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/Matrix.h"
#include "core/Random.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/Font.h"
#include "graphics/GfxType.h"
#include "graphics/RenderDevice.h"
#include "graphics/TextureLoader.h"
#include "maprender/FlagType.h"
#include "maprender/GameBitmapFont.h"
#include "maprender/MaskedShieldType.h"
#include "maprender/ProjectionType.h"
#include "maprender/ProvinceType.h"
#include "maprender/UnitStatsBillboardType.h"
#include "maprender/UnitStatusBillboardQueue.h"
#include "script/Keywords.h"

namespace
{
	CGameGraphics* g_GameGraphics = nullptr;

	struct SLoadingVertex
	{
		float x, y, z, u, v;
	};
}

CGameGraphics* GetGameGraphics()
{
	return g_GameGraphics;
}

CGameGraphics::CGameGraphics(CRenderWindow* window, CGraphicsSettings& settings)
	: CGraphics(window, settings)
	, m_FlagMap(FLAG_CELL_SIZE, FLAG_CELL_SIZE)
	, m_FlagText(m_FlagMap, *this)
{
	g_GameGraphics = this;
	// The system fonts draw the flag codes of their texts from the same atlas as the bitmap fonts, and the money sign
	// as their symbol.
	CInlineFlagSource::Install(&m_FlagText);
	LoadLoadingScreen(false);
}

CGameGraphics::~CGameGraphics()
{
	// The flag source is uninstalled before the atlas is cleared, because it draws from that
	// atlas.
	m_LoadingScreenTexture.Reset();
	CInlineFlagSource::Uninstall(&m_FlagText);
	m_FlagMap.Clear();
	// A graphics object made later may have taken the pointer over, and it must keep it.
	if (g_GameGraphics == this)
		g_GameGraphics = nullptr;
}

CPersistent* CGameGraphics::Create(CScriptReader& reader, int keyword)
{
	CGfxType* type = nullptr;
	switch (keyword)
	{
	case KEYWORD_BITMAPFONT:
		type = new CGameBitmapFont(*this);
		break;
	case KEYWORD_FLAGTYPE:
		type = new CFlagType();
		break;
	case KEYWORD_PROJECTIONTYPE:
		type = new CProjectionType();
		break;
	case KEYWORD_PROVINCETYPE:
		type = new CProvinceType();
		break;
	case KEYWORD_MASKEDSHIELDTYPE:
		type = new CMaskedShieldType(*this, &m_FlagMap);
		break;
	case KEYWORD_UNITSTATSBILLBOARDTYPE:
		type = new CUnitStatsBillboardType(*this);
		break;
	default:
		// Returns at once, so the keyword is set below just for the types made in this switch.
		return CGraphics::Create(reader, keyword);
	}
	type->SetKeyword(keyword);
	return type;
}

void CGameGraphics::RenderExtraObjects()
{
	DrawUnitStatusBillboards();
}

void CGameGraphics::DrawUnitStatusBillboards()
{
	DrawUnitStatusBillboardQueue(*this);
}

void CGameGraphics::LoadFlags()
{
	// Building reports its progress through ShowLoadingStatus, so without an installed status
	// function loading frames are drawn and presented from inside this call.
	m_FlagMap.Build("gfx/flags", CFlagTextureMap::GetCountryTags(), *this, [this](const std::string& key) { ShowLoadingStatus(key); });
	if (m_FlagMap.GetTexture() == nullptr)
		return;
	// The handle moved into the texture manager gets a reference of its own, beside the one the
	// flag map holds.
	CResourceRef<CBaseTexture> atlas(m_FlagMap.GetTexture());
	atlas->AddRef();
	GetTextureManager().RegisterTexture("flagmap", std::move(atlas), m_FlagMap.GetTextureWidth(), m_FlagMap.GetTextureHeight());
}

void CGameGraphics::LoadLoadingScreen(bool pickAtRandom)
{
	CVirtualFileSystem::GetFiles(LOADING_SCREEN_FOLDER, m_LoadingScreens, ".dds", nullptr);
	// Sorted so that the first picture does not depend on the order in which the file system lists
	// the folder.
	std::sort(m_LoadingScreens.begin(), m_LoadingScreens.end());
	if (m_LoadingScreens.empty())
		return;
	// The old picture goes before the new one is read, so a file that fails to load leaves no
	// picture rather than one that disagrees with the name.
	m_LoadingScreenTexture.Reset();
	m_LoadingScreenName.clear();
	std::size_t chosen = 0;
	if (pickAtRandom && m_LoadingScreens.size() > 1)
	{
		CRandom random;
		random.SeedFromClock();
		// Index 0 is left out of the random choice. With 5 pictures and a random number of 10 the
		// result is 10 % 4 + 1 = 3, and the range is 1 to 4.
		chosen = static_cast<std::size_t>(random.GetNext()) % (m_LoadingScreens.size() - 1) + 1;
	}
	m_LoadingScreenName = m_LoadingScreens[chosen];
	// Without a device the name is still chosen and recorded, and just the texture is left out.
	if (!HasDevice())
		return;
	const std::string path = std::string(LOADING_SCREEN_FOLDER) + "/" + m_LoadingScreenName;
	try
	{
		CVfsFile file(path, FILE_BINARY, false, "rb");
		// A negative length counts as 0. An empty or unreadable file ends the call with the
		// texture null, which DrawLoadingPicture allows for.
		std::string bytes(static_cast<std::size_t>(std::max(file.GetLength(), 0)), '\0');
		if (bytes.empty() || !file.Read(bytes.data(), static_cast<int32_t>(bytes.size())))
			return;
		CTextureLoader::SImageInfo info;
		std::string error;
		if (Failed(CTextureLoader::CreateFromFileInMemory(GetDevice(), path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), RESOURCE_TEXTURE,
				m_LoadingScreenTexture, info, error)))
			m_LoadingScreenTexture.Reset();
	}
	catch (const CFileException&)
	{
		CLog("gamegraphics", __LINE__, LOG_VANTOR_ERROR) << "Could not read the loading screen " << path << std::endl;
	}
}

int CGameGraphics::GetLoadingScreenHeight(int screenWidth, int screenHeight)
{
	if (screenWidth <= 0)
		return LOADING_SCREEN_MAX_HEIGHT;
	// Keeps the screen's proportions at 1024 units across: 1920 x 1080 gives 1080 * 1024 / 1920 =
	// 576, while 1280 x 1024 gives 819 and is held to 768.
	return std::min(screenHeight * LOADING_SCREEN_WIDTH / screenWidth, LOADING_SCREEN_MAX_HEIGHT);
}

CFont* CGameGraphics::GetLoadingFont()
{
	// A failed lookup leaves the pointer null and is repeated on the next call, so a font that is
	// loaded later is still found.
	if (m_LoadingFont == nullptr)
		m_LoadingFont = dynamic_cast<CFont*>(GetFont(LOADING_FONT));
	return m_LoadingFont;
}

void CGameGraphics::DrawLoadingText(const std::string& text)
{
	CFont* font = GetLoadingFont();
	if (font == nullptr || text.empty())
		return;
	// In front of the screen camera, where the interface's objects lie.
	SMatrix world;
	SetIdentity(world);
	world.m[3][2] = -1.0f;
	GetDevice()->SetTransform(TRANSFORM_WORLD, world);
	STextPair size{};
	font->Draw(text, 2, 4, 0, 0, 0, 0, 0, 0, size);
}

// The transforms and render states set here are not restored, so whatever draws next has to set
// its own.
void CGameGraphics::DrawLoadingPicture()
{
	CRenderDevice& device = *GetDevice();
	SMatrix identity;
	SetIdentity(identity);
	device.SetTransform(TRANSFORM_WORLD, identity);
	device.SetTransform(TRANSFORM_VIEW, identity);
	const float height = static_cast<float>(GetLoadingScreenHeight(GetScreenWidth(), GetScreenHeight()));
	// The quad below is always 1024 x 768 units, and a lower projection crops it evenly. At a
	// height of 576 the top and bottom lose 96 units each.
	device.SetTransform(TRANSFORM_PROJECTION, MatrixOrthoLH(static_cast<float>(LOADING_SCREEN_WIDTH), height, 0.0f, 1.0f));
	device.SetRenderState(RS_LIGHTING, 0);
	device.SetRenderState(RS_ALPHABLENDENABLE, 0);
	device.SetRenderState(RS_ZENABLE, 0);
	device.SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
	device.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device.SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
	device.SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	if (m_LoadingScreenTexture)
	{
		device.SetTexture(0, m_LoadingScreenTexture.Get());
		device.SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
		device.SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
	}
	// v runs against y, which puts the picture's first row at the top. The depth of 0.5 lies
	// between the near plane 0 and the far plane 1.
	const SLoadingVertex quad[4] = {{-512, -384, 0.5f, 0, 1}, {512, -384, 0.5f, 1, 1}, {512, 384, 0.5f, 1, 0}, {-512, 384, 0.5f, 0, 0}};
	device.SetFVF(FVF_XYZ | FVF_TEX1);
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, 2, quad, sizeof(SLoadingVertex));
	// Unbound so that the device does not go on using the picture after ReleaseLoadingScreen lets
	// it go.
	device.SetTexture(0, nullptr);
}

void CGameGraphics::DrawLoadingScreen(const std::string& text, bool drawImage, bool pickNewImage)
{
	if (!HasDevice())
		return;
	if (!drawImage)
	{
		// No scene is begun or presented on this path, as the caller's frame is under way.
		DrawLoadingText(text);
		return;
	}
	// The new picture is loaded before the scene begins, so no file is read in the middle of a
	// frame.
	if (pickNewImage)
		LoadLoadingScreen(true);
	BeginScene(true);
	DrawLoadingPicture();
	RenderInterface(false);
	EndScene();
	Present();
}

void CGameGraphics::ShowLoadingStatus(const std::string& key)
{
	// An installed function takes over completely: the key is then neither logged nor drawn here.
	if (m_LoadStatus)
	{
		m_LoadStatus(key);
		return;
	}
	CLog("gamegraphics", __LINE__, LOG_SETUP) << "Loading: " << key << std::endl;
	DrawLoadingScreen(std::string(), true, false);
}

void CGameGraphics::ReleaseLoadingScreen(bool keep)
{
	if (!keep)
		m_LoadingScreenTexture.Reset();
}

void CGameGraphics::PresentInterface()
{
	if (!HasDevice())
		return;
	// False leaves the back buffer uncleared, so the interface lands over what was drawn before.
	// DrawLoadingScreen passes true, as it fills the frame anew.
	BeginScene(false);
	RenderInterface(false);
	EndScene();
	Present();
}
