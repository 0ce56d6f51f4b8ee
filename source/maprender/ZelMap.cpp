/*
 * Builds the map's ground, borders, rivers, water, trees and sky for the device and draws them in
 * layers. The constructor loads the effects and vertex declarations; Load then makes the buffers
 * and textures in stages and stops the dependent stages at a failure. Each frame Update brings the
 * level of detail, colour textures and terrain snapshot up to date, and Draw relies on these.
 * Generation counters record changes to colours and textures. After a device loss OnLostDevice
 * drops the resources that cannot survive it and OnResetDevice fills the colour textures again.
 */
#include "maprender/ZelMap.h"

#include "core/Log.h"
#include "core/Matrix.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"
#include "map/Map.h"
#include "map/MapBitmap.h"
#include "maprender/BorderTracer.h"
#include "maprender/ProvinceColours.h"
#include "maprender/RiverTracer.h"
#include "rules/Settings.h"

#include <algorithm>

namespace
{
const char* const TERRAIN_EFFECT_FILE = "gfx/FX/zelmap.fx";
const char* const TERRAIN_EFFECT_KEY = "TerrainShader";
const char* const TREE_EFFECT_FILE = "gfx/FX/tree.fx";
const char* const TREE_EFFECT_KEY = "TreeShader";
const char* const RIVER_EFFECT_FILE = "gfx/FX/river.fx";
const char* const RIVER_EFFECT_KEY = "RiverShader";
// The last number a ground the models' shadows fall on was given, by any map.
std::uint64_t s_ShadowGrounds = 0;

SVector4 Vector(float x, float y, float z, float w)
{
	return SVector4{x, y, z, w};
}
}

const char* const CZelMap::LOAD_STATUS_KEYS[7] = {"LOAD_GFX_ZELMAP_SHADERS", "LOAD_GFX_ZELMAP_TERRAIN", "LOAD_GFX_ZELMAP_BORDERS",
	"LOAD_GFX_ZELMAP_RIVERS", "LOAD_GFX_ZELMAP_TEXTURES", "LOAD_GFX_ZELMAP_TREES", "LOAD_GFX"};

bool CZelMap::IsDrawn(int which)
{
	return CSettings::GetInstance()->GetMapRenderingOptions().GetDraw(static_cast<EMapDrawSwitch>(which));
}

CZelMap::CZelMap(CGraphics& graphics, const CMap& map)
	: m_Graphics(graphics)
	, m_Map(map)
{
	CEffectManager& effects = m_Graphics.GetEffectManager();
	effects.LoadEffect(TERRAIN_EFFECT_FILE, TERRAIN_EFFECT_KEY, m_Graphics.GetDevice());
	effects.LoadEffect(TREE_EFFECT_FILE, TREE_EFFECT_KEY, m_Graphics.GetDevice());
	effects.LoadEffect(RIVER_EFFECT_FILE, RIVER_EFFECT_KEY, m_Graphics.GetDevice());
	CreateDeclarations();
}

CZelMap::~CZelMap() = default;

void CZelMap::FetchEffects()
{
	CEffectManager& effects = m_Graphics.GetEffectManager();
	m_TerrainEffect = effects.GetEffectByKey(TERRAIN_EFFECT_KEY);
	m_TreeEffect = effects.GetEffectByKey(TREE_EFFECT_KEY);
	m_RiverEffect = effects.GetEffectByKey(RIVER_EFFECT_KEY);
}

void CZelMap::CreateDeclarations()
{
	struct SDeclaration
	{
		const char* name;
		std::vector<SVertexElement> elements;
		CResourceRef<CVertexDeclaration>* target;
	};
	// An element gives its stream, byte offset, type, usage and usage index. In "BorderDecl" the
	// three floats take 12 bytes, so the four shorts start at offset 12; stream 1 holds three
	// groups of four bytes at 0, 4 and 8.
	const SDeclaration declarations[] = {
		{"TerrainTestDecl", {{0, 0, DECLTYPE_SHORT4, DECLUSAGE_POSITION, 0}}, &m_TerrainDeclaration},
		{"BaseNoVertexTextureDecl", {{0, 0, DECLTYPE_SHORT4, DECLUSAGE_POSITION, 0}, {1, 0, DECLTYPE_SHORT2, DECLUSAGE_TEXCOORD, 0}},
			&m_BaseNoVertexTextureDeclaration},
		{"BorderDecl",
			{{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0}, {0, 12, DECLTYPE_SHORT4, DECLUSAGE_TEXCOORD, 0}, {1, 0, DECLTYPE_UBYTE4N, DECLUSAGE_TEXCOORD, 1},
				{1, 4, DECLTYPE_UBYTE4N, DECLUSAGE_TEXCOORD, 2}, {1, 8, DECLTYPE_UBYTE4N, DECLUSAGE_TEXCOORD, 3}},
			&m_BorderDeclaration},
		{"WaterDecl", {{0, 0, DECLTYPE_SHORT2, DECLUSAGE_POSITION, 0}}, &m_WaterDeclaration},
		{"TreeDecl",
			{{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0}, {0, 12, DECLTYPE_FLOAT3, DECLUSAGE_NORMAL, 0}, {0, 24, DECLTYPE_FLOAT4, DECLUSAGE_TANGENT, 0},
				{0, 40, DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, 0}, {1, 0, DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, 1},
				{2, 0, DECLTYPE_FLOAT4, DECLUSAGE_TEXCOORD, 2}, {2, 16, DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, 3}},
			&m_TreeDeclaration},
		{"RiverDecl", {{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0}, {0, 12, DECLTYPE_FLOAT4, DECLUSAGE_TEXCOORD, 0}}, &m_RiverDeclaration},
		{"SkyDecl", {{0, 0, DECLTYPE_SHORT2, DECLUSAGE_POSITION, 0}}, &m_SkyDeclaration},
	};
	for (const SDeclaration& declaration : declarations)
	{
		const RenderResult result = m_Graphics.GetDevice()->CreateVertexDeclaration(declaration.elements.data(),
			static_cast<uint32_t>(declaration.elements.size()), declaration.target->Receive());
		// The constructor cannot return a failure, so the first one is kept in m_Error for Load to
		// find.
		if (Failed(result) && m_Error.empty())
			m_Error = std::string("CreateVertexDeclaration failed(") + declaration.name + ")";
	}
}

void CZelMap::ShowStatus(int step)
{
	// The building steps may also run outside Load, and then no status is reported.
	if (m_Loading && m_StatusListener)
		m_StatusListener(LOAD_STATUS_KEYS[step]);
}

bool CZelMap::Fail(const std::string& message)
{
	m_Error = message;
	CLog("zelmap", __LINE__, LOG_GRAPHICS) << message << std::endl;
	return false;
}

bool CZelMap::Load()
{
	// An error left by the constructor or by an earlier Fail makes Load refuse before it builds
	// anything.
	if (!m_Error.empty())
		return false;
	m_Loading = true;
	ShowStatus(0);
	FetchEffects();
	ShowStatus(1);
	bool loaded = CreateBaseBuffers() && (!IsDrawn(DRAW_HIRES_TERRAIN) || CreateHeightBuffers());
	int borderPairs = 0;
	int riverPairs = 0;
	if (loaded)
	{
		ShowStatus(2);
		borderPairs = BuildBorderBuffer();
		ShowStatus(3);
		// A negative pair count stands for failure and is passed on, so the rivers are not built
		// after failed borders. Both counts must be known before the shared index buffer is made,
		// because the larger one sets its size.
		riverPairs = borderPairs < 0 ? -1 : BuildRiverBuffer();
		loaded = riverPairs >= 0 && CreateFlatIndexBuffer(std::max(borderPairs, riverPairs));
	}
	if (loaded)
	{
		ShowStatus(4);
		loaded = BuildTerrainIdTexture();
	}
	if (loaded)
	{
		m_TextureSet.LoadMapTextures(m_Graphics.GetTextureManager());
		ShowStatus(5);
		loaded = BuildTreeInstances();
		// The map objects are loaded even when the tree instances failed; the result still reports
		// that failure.
		LoadMapObjects();
		ShowStatus(6);
	}
	m_Loading = false;
	return loaded;
}

bool CZelMap::CreateFlatIndexBuffer(int pairs)
{
	m_FlatIndexBuffer.Reset();
	// One pair of points makes no quad, so the buffer stays null and this still counts as success.
	if (pairs < 2)
		return true;
	// Each gap between two pairs is a quad of six indexes of two bytes: 4 pairs give 3 quads and
	// 36 bytes.
	const uint32_t bytes = static_cast<uint32_t>(pairs - 1) * 6 * 2;
	if (Failed(m_Graphics.GetDevice()->CreateIndexBuffer(bytes, USAGE_WRITEONLY, FORMAT_INDEX16, POOL_MANAGED, m_FlatIndexBuffer.Receive())))
		return Fail("CreateIndexBuffer failed(FlatBorderIndexBuffer)");
	auto* index = static_cast<std::uint16_t*>(m_FlatIndexBuffer->Lock(0, bytes, 0));
	if (index == nullptr)
		return Fail("Failed to lock flat border index buffer");
	for (int i = 0; i + 1 < pairs; ++i)
	{
		// Pair i owns vertices 2i and 2i + 1. For i = 1 the triangles are 2, 4, 3 and 4, 5, 3,
		// which share the edge from 4 to 3. The highest index is 2 * pairs - 1, so 16 bits reach
		// as far as 32768 pairs.
		const auto k = static_cast<std::uint16_t>(2 * i);
		const std::uint16_t quad[6] = {k, static_cast<std::uint16_t>(k + 2), static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 2),
			static_cast<std::uint16_t>(k + 3), static_cast<std::uint16_t>(k + 1)};
		index = std::copy_n(quad, 6, index);
	}
	if (Failed(m_FlatIndexBuffer->Unlock()))
		return Fail("Failed to unlock flat border index buffer");
	return true;
}

bool CZelMap::CheckMapSize()
{
	// Both sides must be whole multiples of the block size. Zero would pass the remainder test,
	// hence the separate check for positive sizes.
	if (m_Map.GetWidth() % BLOCK_SIZE != 0 || m_Map.GetHeight() % BLOCK_SIZE != 0 || m_Map.GetWidth() <= 0 || m_Map.GetHeight() <= 0)
		return Fail("Topology texture width and height must both be factors of " + std::to_string(BLOCK_SIZE));
	m_BlockColumns = m_Map.GetWidth() / BLOCK_SIZE;
	m_BlockRows = m_Map.GetHeight() / BLOCK_SIZE;
	return true;
}

std::uint32_t CZelMap::GetTerrainIdTexel(const CMap& map, int x, int z)
{
	const CMapBitmap& terrain = *map.GetTerrainBitmap();
	// In the last column and row the pixel stands in for the neighbour it lacks.
	const int right = std::min(x + 1, terrain.GetWidth() - 1);
	const int below = std::min(z + 1, terrain.GetHeight() - 1);
	const std::uint32_t here = terrain.GetIndexAt(x, z);
	const std::uint32_t east = terrain.GetIndexAt(right, z);
	const std::uint32_t south = terrain.GetIndexAt(x, below);
	const std::uint32_t corner = terrain.GetIndexAt(right, below);
	// Adding 100 marks a pixel whose three neighbours have its own terrain. Four indexes of 5 give
	// a blue of 105 and the texel 0x05050569; with a corner of 7 blue stays 5 and the texel is
	// 0x07050505. The mask keeps a sum above 255 out of the green byte.
	const std::uint32_t blue = here == east && here == south && here == corner ? here + 100 : here;
	return (blue & 0xFF) | east << 8 | south << 16 | corner << 24;
}

bool CZelMap::BuildTerrainIdTexture()
{
	const int width = m_Map.GetWidth();
	const int height = m_Map.GetHeight();
	// The loop below reads a terrain index for each map pixel, so the bitmap must match the map's
	// size exactly.
	if (m_Map.GetTerrainBitmap() == nullptr || m_Map.GetTerrainBitmap()->GetWidth() != width || m_Map.GetTerrainBitmap()->GetHeight() != height)
		return Fail("Failed to lock terrain id texture");
	m_Graphics.GetDevice()->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED,
		m_TerrainIdTexture.Receive());
	SLockedRect locked;
	if (!m_TerrainIdTexture || Failed(m_TerrainIdTexture->LockRect(0, locked, nullptr, LOCK_NOSYSLOCK)))
		return Fail("Failed to lock terrain id texture");
	for (int z = 0; z < height; ++z)
	{
		// Rows are found by the pitch in bytes, which may be larger than width * 4.
		auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(z) * locked.pitch);
		for (int x = 0; x < width; ++x)
			row[x] = GetTerrainIdTexel(m_Map, x, z);
	}
	if (Failed(m_TerrainIdTexture->UnlockRect(0)))
		return Fail("Failed to unlock province id texture");
	return true;
}

bool CZelMap::SetProvinceColorMode(int mode)
{
	// The mode is stored before the build, so OnResetDevice and Update can fill the texture again
	// with the mode last asked for.
	m_ProvinceColorMode = mode;
	++m_ColourGeneration;
	std::string error;
	return BuildProvinceColorTexture(*m_Graphics.GetDevice(), m_Map, m_ProvinceColorTexture, mode, error) || Fail(error);
}

bool CZelMap::SetSecondaryColorMode(int mode)
{
	m_SecondaryColorMode = mode;
	++m_ColourGeneration;
	std::string error;
	return BuildSecondaryColorTexture(*m_Graphics.GetDevice(), m_Map, m_SecondaryColorTexture, mode, error) || Fail(error);
}

bool CZelMap::RebuildSeasonTexture()
{
	// The texture follows from the provinces' season colours alone: a refresh that changes none of them (the fog
	// refreshed where nothing was revealed or hidden) keeps the texture, and the ground's copy drawn with it.
	std::vector<ProvinceColour> colours = FillProvinceColours(m_Map, MAP_MODE_SEASON);
	if (m_SeasonColorTexture && colours == m_SeasonColours)
		return true;
	++m_SeasonGeneration;
	// The remembered colours are dropped before the build and stored only after it succeeds. A
	// failed build therefore cannot match on the next call and be taken for finished.
	m_SeasonColours.clear();
	std::string error;
	if (!BuildProvinceColorTexture(*m_Graphics.GetDevice(), m_Map, m_SeasonColorTexture, MAP_MODE_SEASON, colours, error))
		return Fail(error);
	m_SeasonColours = std::move(colours);
	return true;
}

void CZelMap::ReloadShaders()
{
	for (const char* key : {TERRAIN_EFFECT_KEY, TREE_EFFECT_KEY, RIVER_EFFECT_KEY})
		m_Graphics.GetEffectManager().ReloadEffect(key, m_Graphics.GetDevice());
	// The effect pointers are fetched again after the reload, before anything draws with them.
	FetchEffects();
	m_TextureSet.LoadMapTextures(m_Graphics.GetTextureManager());
	// The raised generation makes TellShadowGround give the ground a new number.
	++m_TextureSetGeneration;
}

void CZelMap::OnLostDevice()
{
	// Direct3D 9 cannot reset a device while default-pool resources are held, so these references
	// go first. The terrain id texture and the flat index buffer are in the managed pool and stay.
	m_SnapshotSurface.Reset();
	m_SnapshotDepth.Reset();
	m_SnapshotTexture.Reset();
	m_ProvinceColorTexture.Reset();
	m_SecondaryColorTexture.Reset();
	m_SeasonColorTexture.Reset();
	m_GroundSurface.Reset();
	m_GroundDepth.Reset();
	m_GroundTexture.Reset();
	// The ground's copy went with its texture, so it must count as not drawn.
	m_GroundDrawn = false;
}

bool CZelMap::OnResetDevice()
{
	FetchEffects();
	// The season texture was released, so RebuildSeasonTexture cannot take its early return even
	// when the colours are unchanged.
	return RebuildSeasonTexture() && SetProvinceColorMode(m_ProvinceColorMode) && SetSecondaryColorMode(m_SecondaryColorMode);
}

bool CZelMap::Update(const CCamera& camera, bool rebuildSeason)
{
	UpdateTerrainLod(camera);
	if ((rebuildSeason || !m_SeasonColorTexture) && !RebuildSeasonTexture())
		return false;
	// The terrain never reads a colour texture that no mode has filled yet.
	if ((!m_ProvinceColorTexture && !SetProvinceColorMode(m_ProvinceColorMode)) ||
		(!m_SecondaryColorTexture && !SetSecondaryColorMode(m_SecondaryColorMode)))
		return false;
	// The snapshot is prepared last, once the level of detail and all three colour textures are in
	// place.
	return PrepareTerrainSnapshot(camera);
}

void CZelMap::SetCameraParameters(CShaderEffect& effect, const CCamera& camera) const
{
	const SVector3& eye = camera.GetEye();
	const SVector3& lookAt = camera.GetLookAt();
	effect.SetMatrix(effect.GetParameterByName(0, "ViewProjectionMatrix"), camera.GetViewProjectionMatrix());
	effect.SetMatrix(effect.GetParameterByName(0, "ViewMatrix"), camera.GetViewMatrix());
	effect.SetMatrix(effect.GetParameterByName(0, "InvViewMatrix"), camera.GetInverseViewMatrix());
	effect.SetMatrix(effect.GetParameterByName(0, "InvViewProjMatrix"), camera.GetInverseViewProjectionMatrix());
	effect.SetVector(effect.GetParameterByName(0, "vCamPos"), Vector(eye.x, eye.y, eye.z, 1.0f));
	effect.SetVector(effect.GetParameterByName(0, "vCamLookAtDir"), Vector(lookAt.x - eye.x, lookAt.y - eye.y, lookAt.z - eye.z, 0.0f));
	effect.SetVector(effect.GetParameterByName(0, "vMapSize"),
		Vector(static_cast<float>(m_Map.GetWidth()), static_cast<float>(m_Map.GetHeight()), 0.0f, 0.0f));
}

void CZelMap::SetFrameParameters(CShaderEffect& effect, const CCamera& camera, const float (&fog)[3]) const
{
	// The order in the array is opacity, time, fade, as Draw fills it.
	effect.SetFloatArray(effect.GetParameterByName(0, "vFoWOpacity_Time"), fog, 3);
	SetCameraParameters(effect, camera);
}

void CZelMap::Draw(const CCamera& camera, int mapMode, float time, float fogOpacity, float fogFade)
{
	if (m_TerrainEffect == nullptr)
		return;
	const bool coloured = mapMode != MAP_MODE_TERRAIN && mapMode != MAP_MODE_SETUP;
	// The setup mode shows the map without fog, whatever opacity the caller gives.
	if (mapMode == MAP_MODE_SETUP)
		fogOpacity = 0.0f;
	const float fog[3] = {fogOpacity, time, fogFade};
	// All three effects get the frame's values before the first layer is drawn, since the later
	// layers use them too.
	for (CShaderEffect* effect : {m_TerrainEffect, m_TreeEffect, m_RiverEffect})
		if (effect != nullptr)
			SetFrameParameters(*effect, camera, fog);
	TellShadowGround(coloured);
	DrawGround(camera, coloured, fogOpacity);
	// The snapshot comes after the ground and before the borders, rivers and water.
	TakeTerrainSnapshot(camera, fog);
	CollectVisibleBorders(camera);
	if (IsDrawn(DRAW_BORDERS))
		DrawBorders(1, BORDER_KINDS - 1, time);
	if (IsDrawn(DRAW_RIVERS))
		DrawRivers(camera, time);
	if (IsDrawn(DRAW_WATER))
		DrawWater(camera, time, coloured ? 0.0f : 1.0f);
	// Borders are drawn in two parts: the first lies under the rivers and water, this one over
	// them. Both use the borders collected once above.
	if (IsDrawn(DRAW_BORDERS))
		DrawBorders(0, 1, time);
}

void CZelMap::TellShadowGround(bool coloured)
{
	SShadowGround ground;
	// Each switch that is on sets its own bit, so switches 0 and 2 alone give 5.
	for (int which = 0; which < DRAW_SWITCH_COUNT; ++which)
		ground.switches |= IsDrawn(which) ? 1u << which : 0u;
	ground.coloured = coloured;
	ground.textures = m_TextureSetGeneration;
	ground.season = m_SeasonGeneration;
	// Number 0 means that this map has none yet. A changed ground takes the next number of a
	// counter shared by all maps, so two maps never give the same number for different grounds.
	if (m_ShadowGroundNumber == 0 || !(ground == m_ShadowGround))
	{
		m_ShadowGround = ground;
		m_ShadowGroundNumber = ++s_ShadowGrounds;
	}
	m_Graphics.SetShadowGround(m_ShadowGroundNumber);
}

bool CZelMap::IsScreenCoveredByTerrain(const CCamera& camera) const
{
	if (!IsDrawn(DRAW_TERRAIN))
		return false;
	// The screen's footprint on a level plane is the four-sided figure of its corners' rays; the map is a
	// rectangle, so both hold the whole footprint when they hold its corners. Between the two planes every ray
	// passes through the ground's height within the map.
	const SMatrix& inverse = camera.GetInverseViewProjectionMatrix();
	// Undoes the projection for a screen corner, with depth 0 on the near plane and 1 on the far
	// plane. The division by w is what turns the result back into a map position.
	const auto unproject = [&inverse](float x, float y, float depth) {
		const SVector4 point = TransformVector4(SVector4{x, y, depth, 1.0f}, inverse);
		return SVector3{point.x / point.w, point.y / point.w, point.z / point.w};
	};
	const auto width = static_cast<float>(m_Map.GetWidth());
	const auto height = static_cast<float>(m_Map.GetHeight());
	for (const float x : {-1.0f, 1.0f})
		for (const float y : {-1.0f, 1.0f})
		{
			const SVector3 nearPoint = unproject(x, y, 0.0f);
			const SVector3 farPoint = unproject(x, y, 1.0f);
			const float rise = farPoint.y - nearPoint.y;
			// A corner ray that is level or climbs may show sky. The negated test also turns away
			// a rise that is not a number.
			if (!(rise < 0.0f))
				return false;
			for (const float level : {0.0f, ZELMAP_HIGHEST_TERRAIN})
			{
				// The share of the way from near to far at which the ray meets the level: from
				// height 100 down to -100, level 0 is met at -100 / -200 = 0.5. A share outside 0
				// to 1 lies before the near plane or past the far one.
				const float along = (level - nearPoint.y) / rise;
				const float atX = nearPoint.x + along * (farPoint.x - nearPoint.x);
				const float atZ = nearPoint.z + along * (farPoint.z - nearPoint.z);
				if (!(along >= 0.0f && along <= 1.0f && atX >= 0.0f && atX <= width && atZ >= 0.0f && atZ <= height))
					return false;
			}
		}
	return true;
}

void CZelMap::DrawSky(const CCamera& camera)
{
	if (!IsDrawn(DRAW_SKY) || m_TerrainEffect == nullptr || IsScreenCoveredByTerrain(camera))
		return;
	// One triangle, (-1, -1), (3, -1), (-1, 3), covers the whole screen square from -1 to 1, with
	// the corner (1, 1) just on its long edge. Each vertex is two shorts, hence the stride of 4
	// below.
	static const std::int16_t corners[6] = {-1, -1, 3, -1, -1, 3};
	CRenderDevice& device = *m_Graphics.GetDevice();
	// The sky sets the camera values itself, so it does not depend on Draw having set them before.
	SetCameraParameters(*m_TerrainEffect, camera);
	device.SetVertexDeclaration(m_SkyDeclaration.Get());
	m_TerrainEffect->SetTechnique("Sky");
	m_TerrainEffect->SetTexture(m_TerrainEffect->GetParameterByName(0, "texReflection"), m_TextureSet.GetTexture(CMapTextureSet::SLOT_REFLECTION));
	uint32_t passes = 0;
	m_TerrainEffect->Begin(&passes);
	m_TerrainEffect->BeginPass(0);
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, corners, 4);
	m_TerrainEffect->EndPass();
	m_TerrainEffect->End();
}
