// The renderer of the 3D map: the terrain shader, the terrain grid and heights, the map's texture set and the
// province colour textures, loaded step by step behind the load screen and drawn every frame in a fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ResourceRef.h"
#include "maprender/MapTextureSet.h"
#include "maprender/ZelMapRecords.h"

class CBorderTracer;
class CCamera;
class CGraphics;
class CRiverTracer;
class CZelMeshType;
class CIndexBuffer;
class CMap;
class CShaderEffect;
class CSurface;
class CTexture;
class CVertexBuffer;
class CVertexDeclaration;
struct SSurfaceDesc;
struct SVector3;

class CZelMap
{
public:
	// The map is cut into blocks of this many topology pixels a side.
	static constexpr int BLOCK_SIZE = 64;
	static constexpr int GRID_SIDE = BLOCK_SIZE + 1;
	static constexpr int GRID_VERTICES = GRID_SIDE * GRID_SIDE;
	static constexpr int GRID_TRIANGLES = BLOCK_SIZE * BLOCK_SIZE * 2;
	static constexpr int HEIGHT_LEVELS = 5;
	// Block steps besides the sizes of drawn groups.
	static constexpr std::int8_t STEP_DETAIL = 0;
	static constexpr std::int8_t STEP_COVERED = -1;
	static constexpr std::int8_t STEP_CULLED = -2;
	// Edge flags of a block whose neighbour on that side is coarser.
	enum EEdge : std::uint8_t
	{
		EDGE_TOP = 1,
		EDGE_BOTTOM = 2,
		EDGE_LEFT = 4,
		EDGE_RIGHT = 8,
	};
	// What a terrain pass draws.
	enum EPass
	{
		PASS_TERRAIN = 0,
		PASS_COLOURED = 1,
		PASS_SNAPSHOT = 2,
	};
	// The kinds of border: province border, two unused kinds, country border; kind 0 is the coast and map edge.
	static constexpr int BORDER_KINDS = 5;
	static constexpr int BORDER_KIND_COUNTRY = 4;
	// Borders farther than this from the eye are not drawn.
	static constexpr float BORDER_DISTANCE = 1200.0f;
	// Trees farther than this from the eye use their second level of detail.
	static constexpr float TREE_FAR_DISTANCE = 300.0f;
	static constexpr int TREE_TYPES = 255;
	// What a province is for its borders' kinds.
	enum EProvinceShape : std::uint8_t
	{
		LAND_PROVINCE = 1,
		ISLAND_PROVINCE = 2,
	};
	// The status keys of the load steps, in their order.
	static const char* const LOAD_STATUS_KEYS[7];

	// Registers the terrain, tree and river effects and creates the vertex declarations; the map must have its pictures.
	CZelMap(CGraphics& graphics, const CMap& map);
	~CZelMap();
	CZelMap(const CZelMap&) = delete;
	CZelMap& operator=(const CZelMap&) = delete;

	// Called with each load step's status key while Load runs.
	void SetLoadStatusListener(std::function<void(const std::string&)> listener) { m_StatusListener = std::move(listener); }
	// The load steps in order; false, with the message in GetError, when a buffer or texture cannot be created,
	// locked or unlocked, or the map's sides are no multiples of the block size.
	bool Load();
	const std::string& GetError() const { return m_Error; }

	// Once a frame before Draw: the terrain's detail for the camera, the season texture when asked, the terrain
	// snapshot.
	bool Update(const CCamera& camera, bool rebuildSeason);
	// The map: trees, terrain (map-mode colours unless the mode is 0 or 13), borders, rivers and water, with the
	// fog of war and its fade.
	void Draw(const CCamera& camera, int mapMode, float time, float fogOpacity, float fogFade);
	// Whether the ground (the trees and the terrain) of a still view may be copied from the last frame's instead of
	// drawn again: only while the map is drawn into a target of its own, cleared to that colour and to depth 1,
	// before Draw. A view seen for the first time is drawn straight into the frame, the copy drawn from its second
	// frame; it is drawn again whenever the view, the screen, the mode's pass, the fog, the drawing switches or a
	// texture the ground reads change.
	void SetGroundReuse(bool reuse, std::uint32_t clearColour)
	{
		m_GroundReuse = reuse;
		m_GroundClearColour = clearColour;
	}
	// How many times the ground was drawn into its copy.
	int GetGroundDraws() const { return m_GroundDraws; }
	// How many times the terrain under the water was drawn into its snapshot.
	int GetSnapshotDraws() const { return m_SnapshotDraws; }
	// How many terrain blocks the last snapshot drew.
	int GetSnapshotBlocks() const { return m_SnapshotBlocks; }
	// The province whose coasts are drawn and whose borders are highlighted; -1 for none.
	void SetSelectedProvince(int id) { m_SelectedProvince = id; }
	// The sky behind everything the map left empty.
	void DrawSky(const CCamera& camera);
	// True when the terrain fills the whole screen, so that no sky can show: the rays through the screen's corners
	// cross the heights of the lowest and the highest ground over the map, in front of the far plane.
	bool IsScreenCoveredByTerrain(const CCamera& camera) const;

	bool SetProvinceColorMode(int mode);
	bool SetSecondaryColorMode(int mode);
	int GetProvinceColorMode() const { return m_ProvinceColorMode; }
	int GetSecondaryColorMode() const { return m_SecondaryColorMode; }
	// The terrain effect read again from its file, the texture set read again.
	void ReloadShaders();
	// The colour textures and the snapshot target go with the device and are built again after its reset.
	void OnLostDevice();
	bool OnResetDevice();

	// The block steps and edge flags of the last detail update, block by block in rows.
	const std::vector<std::int8_t>& GetBlockSteps() const { return m_BlockSteps; }
	const std::vector<std::uint8_t>& GetBlockEdges() const { return m_BlockEdges; }
	int GetBlockColumns() const { return m_BlockColumns; }
	int GetBlockRows() const { return m_BlockRows; }
	void UpdateTerrainLod(const CCamera& camera);

	// The border lines of the province grid as strips, filed in 64 x 64 blocks; the most points of one line.
	int BuildBorderBuffer();
	// The rivers of the river picture as strips; the most points of one river, 0 without rivers.
	int BuildRiverBuffer();
	// The trees of the map's tree picture in groups of one type and cell.
	bool BuildTreeInstances();
	// The segments of the blocks near the eye and in view, sorted into the five kinds with their colours.
	void CollectVisibleBorders(const CCamera& camera);
	const std::vector<CZelMapBorderSegment>& GetBorderSegments() const { return m_BorderSegments; }
	const std::vector<CZelMapBorderBlock>& GetBorderBlocks() const { return m_BorderBlocks; }
	const std::vector<SVisibleBorder>& GetVisibleBorders(int kind) const { return m_VisibleBorders[static_cast<std::size_t>(kind)]; }
	// The colours of the kind-4 entries in their order: red, green, blue, alpha of the owners' three colours, A then B.
	const std::vector<std::array<float, 24>>& GetBorderColours() const { return m_BorderColours; }
	const std::vector<CZelMapRiverRun>& GetRiverRuns() const { return m_RiverRuns; }
	const std::vector<CZelMapTreeGroup>& GetTreeGroups() const { return m_TreeGroups; }
	// A tree group in view of the last frame: its type, the squared distance of its cell, the group, and the level
	// of detail it was drawn with (-1 when its type has no mesh).
	struct STreeDraw
	{
		int type = 0;
		float distance = 0.0f;
		int group = 0;
		int level = -1;
	};
	// The groups of the last tree pass in the order they were drawn: by type, nearest cell first.
	const std::vector<STreeDraw>& GetTreeDraws() const { return m_TreeDraws; }
	// The mesh type of a tree type; null when "mapobject_" with its number was not found.
	const CZelMeshType* GetMapObject(int type) const { return m_MapObjects[static_cast<std::size_t>(type)]; }

	const CMapTextureSet& GetTextureSet() const { return m_TextureSet; }
	CTexture* GetTerrainIdTexture() const { return m_TerrainIdTexture.Get(); }
	CTexture* GetProvinceColorTexture() const { return m_ProvinceColorTexture.Get(); }
	CTexture* GetSecondaryColorTexture() const { return m_SecondaryColorTexture.Get(); }
	CTexture* GetSeasonColorTexture() const { return m_SeasonColorTexture.Get(); }
	CTexture* GetSnapshotTexture() const { return m_SnapshotTexture.Get(); }

	// The four bytes of the terrain id texel (x, z): its terrain, plus 100 where the four types it covers agree,
	// then the types right, below and right-below, the last row and column repeating their own.
	static std::uint32_t GetTerrainIdTexel(const CMap& map, int x, int z);

private:
	// A switch of the player's map rendering options (EMapDrawSwitch), read at each use.
	static bool IsDrawn(int which);
	void ShowStatus(int step);
	bool Fail(const std::string& message);
	bool CheckMapSize();
	void CreateDeclarations();
	bool CreateBaseBuffers();
	bool CreateHeightBuffers();
	bool BuildTerrainIdTexture();
	bool RebuildSeasonTexture();
	void SetCameraParameters(CShaderEffect& effect, const CCamera& camera) const;
	void BindTerrainTextures(int pass);
	void DrawTerrain(const CCamera& camera, int pass);
	void DrawBlock(int column, int row, bool vertexTexture);
	// Whether the ground a block draws at its step can lie under the water: whether the lowest map height its
	// vertices read, its far edges included, comes near the water's level.
	bool ReachesUnderWater(int column, int row, int step);
	// Finds whether the snapshot of the ground under the water is still right for the view; the frame takes it, once
	// its ground is drawn, by copying that ground when it can and else by drawing the snapshot's own pass.
	bool PrepareTerrainSnapshot(const CCamera& camera);
	void TakeTerrainSnapshot(const CCamera& camera, const float (&fog)[3]);
	bool CopyGroundIntoSnapshot();
	// The coarsest level whose group around the block lies wholly inside the grid and is far enough away.
	int ChooseBlockLevel(int column, int row) const;
	void SetEdgeFlags();
	bool CreateFlatIndexBuffer(int pairs);
	// Whether each province is land and an island, for the kinds of its borders.
	void TakeProvinceShapes();
	// The empty 64 x 64 blocks of the map, in rows.
	void MakeBorderBlocks();
	void LoadMapObjects();
	void FetchEffects();
	void SetFrameParameters(CShaderEffect& effect, const CCamera& camera, const float (&fog)[3]) const;
	// The kind of a border between two provinces, -1 for a coast that is not drawn; the colours of a country border.
	int ClassifyBorder(int a, int b, bool selected, std::array<float, 24>& colours) const;
	void DrawBorders(int firstKind, int kinds, float time);
	// The segment's vertices take the colours; the range to upload grows over them when they changed.
	void WriteSegmentColours(std::size_t segment, const std::array<std::uint32_t, 3>& colours);
	bool UploadBorderColours();
	bool BuildBorderFrameIndices();
	void DrawRivers(const CCamera& camera, float time);
	void DrawTrees(const CCamera& camera);
	// Fills the run buffer with the instances of the groups of the key, in its order, unless it holds them already;
	// the key is taken.
	bool FillTreeRunBuffer(std::vector<std::array<int, 2>>& key);
	void DrawWater(const CCamera& camera, float time, float winterOpacity);
	void DrawTreeGroup(const CZelMapTreeGroup& group, int level);

	CGraphics& m_Graphics;
	const CMap& m_Map;
	std::function<void(const std::string&)> m_StatusListener;
	std::string m_Error;
	bool m_Loading = false;
	CResourceRef<CTexture> m_ProvinceColorTexture;
	CResourceRef<CTexture> m_SecondaryColorTexture;
	CResourceRef<CTexture> m_TerrainIdTexture;
	CResourceRef<CTexture> m_SeasonColorTexture;
	// The provinces' season colours the season texture was last filled with.
	std::vector<std::array<std::uint8_t, 4>> m_SeasonColours;
	CResourceRef<CTexture> m_SnapshotTexture;
	CResourceRef<CSurface> m_SnapshotSurface;
	CResourceRef<CSurface> m_SnapshotDepth;
	// The camera and the screen a copy of the map was drawn for.
	struct SCameraView
	{
		std::array<float, 16> viewProjection{};
		std::array<float, 3> eye{};
		std::uint32_t width = 0;
		std::uint32_t height = 0;
		static SCameraView Of(const CCamera& camera, std::uint32_t width, std::uint32_t height);
		bool operator==(const SCameraView&) const = default;
	};
	// What the terrain snapshot was drawn for: it shows only textures of the map's set, so it stays right while the
	// view, the screen, the terrain's technique and the set's generation stay the same. A texture read again may take
	// the address of the one it replaces, so the generation counts, not the address.
	struct SSnapshotView
	{
		SCameraView camera;
		bool hires = false;
		unsigned textures = 0;
		bool operator==(const SSnapshotView&) const = default;
	};
	SSnapshotView m_SnapshotView;
	bool m_SnapshotDrawn = false;
	int m_SnapshotDraws = 0;
	int m_SnapshotBlocks = 0;
	// What the ground's copy was drawn for: the trees and the terrain read nothing else that changes.
	struct SGroundView
	{
		SCameraView camera;
		std::uint32_t depthFormat = 0;
		std::uint32_t clearColour = 0;
		int pass = 0;
		bool trees = false;
		bool terrain = false;
		bool hires = false;
		float fogOpacity = 0.0f;
		// The ground under the water is coloured for the snapshot while the water is drawn.
		bool water = false;
		// Bumped whenever a texture the ground reads is filled again or replaced: the texture set's, the season's, and
		// in the coloured pass the province and secondary colours.
		unsigned textures = 0;
		unsigned season = 0;
		unsigned colours = 0;
		bool operator==(const SGroundView&) const = default;
	};
	// What the ground the models' shadows fall on is drawn of: the map's draw switches, the pass, and the textures and
	// trees it reads. Each one seen gets a number of its own for the graphics object (CGraphics::SetShadowGround).
	struct SShadowGround
	{
		std::uint32_t switches = 0;
		bool coloured = false;
		unsigned textures = 0;
		unsigned season = 0;
		bool operator==(const SShadowGround&) const = default;
	};
	void TellShadowGround(bool coloured);
	SShadowGround m_ShadowGround;
	std::uint64_t m_ShadowGroundNumber = 0;
	// Draws the trees and the terrain, through the ground's copy when it may be used; DrawGroundInto draws them into
	// the current targets.
	void DrawGround(const CCamera& camera, bool coloured, float fogOpacity);
	void DrawGroundInto(const CCamera& camera, bool coloured);
	bool CreateGroundCopy(const SSurfaceDesc& target, const SSurfaceDesc& depth);
	bool m_GroundReuse = false;
	std::uint32_t m_GroundClearColour = 0;
	bool m_GroundDrawn = false;
	SGroundView m_GroundView;
	// Bumped when the map's texture set is read again, and when the season's colours are filled again.
	unsigned m_TextureSetGeneration = 0;
	unsigned m_SeasonGeneration = 0;
	unsigned m_ColourGeneration = 0;
	int m_GroundDraws = 0;
	CResourceRef<CTexture> m_GroundTexture;
	CResourceRef<CSurface> m_GroundSurface;
	CResourceRef<CSurface> m_GroundDepth;
	CShaderEffect* m_TerrainEffect = nullptr;
	CShaderEffect* m_TreeEffect = nullptr;
	CShaderEffect* m_RiverEffect = nullptr;
	CResourceRef<CVertexDeclaration> m_TerrainDeclaration;
	CResourceRef<CVertexDeclaration> m_BaseNoVertexTextureDeclaration;
	CResourceRef<CVertexDeclaration> m_BorderDeclaration;
	CResourceRef<CVertexDeclaration> m_WaterDeclaration;
	CResourceRef<CVertexDeclaration> m_TreeDeclaration;
	CResourceRef<CVertexDeclaration> m_RiverDeclaration;
	CResourceRef<CVertexDeclaration> m_SkyDeclaration;
	CResourceRef<CVertexBuffer> m_BorderVertexBuffer;
	CResourceRef<CVertexBuffer> m_RiverVertexBuffer;
	CResourceRef<CIndexBuffer> m_FlatIndexBuffer;
	std::vector<CZelMapBorderSegment> m_BorderSegments;
	std::vector<CZelMapBorderBlock> m_BorderBlocks;
	std::array<std::vector<SVisibleBorder>, BORDER_KINDS> m_VisibleBorders;
	std::vector<std::array<float, 24>> m_BorderColours;
	std::vector<std::uint8_t> m_VisibleSegments;
	// Per border vertex the colours of its strip, side A's owner, side B's and the highlight, four bytes each, in a
	// second stream; per segment the colours last written, so that only segments whose owners or selection change
	// are written and uploaded again.
	CResourceRef<CVertexBuffer> m_BorderColourBuffer;
	std::vector<std::uint8_t> m_BorderVertexColours;
	std::vector<std::array<std::uint32_t, 3>> m_SegmentColours;
	std::size_t m_BorderColoursDirtyFirst = 0;
	std::size_t m_BorderColoursDirtyEnd = 0;
	// The visible strips of a frame as one index list, kind after kind, each kind drawn in one call; made again only
	// when the visible segments change.
	CResourceRef<CIndexBuffer> m_BorderFrameIndices;
	std::uint32_t m_BorderFrameCapacity = 0;
	std::vector<std::int32_t> m_BorderFrameKey;
	std::array<std::uint32_t, BORDER_KINDS> m_BorderKindFirst{};
	std::array<std::uint32_t, BORDER_KINDS> m_BorderKindTriangles{};
	// Per province, taken when the borders are built: LAND_PROVINCE and ISLAND_PROVINCE.
	std::vector<std::uint8_t> m_ProvinceShapes;
	std::vector<CZelMapRiverRun> m_RiverRuns;
	std::vector<CZelMapTreeGroup> m_TreeGroups;
	std::array<const CZelMeshType*, TREE_TYPES> m_MapObjects{};
	std::vector<STreeDraw> m_TreeDraws;
	// Every tree's instance data, group after group; the groups of a frame that share a mesh part and a level are
	// copied one after another into the run buffer and drawn in one call, the buffer filled again only when the
	// groups in view or their levels change.
	std::vector<float> m_TreeInstanceData;
	CResourceRef<CVertexBuffer> m_TreeRunBuffer;
	std::vector<std::array<int, 2>> m_TreeRunKey;
	std::unique_ptr<CBorderTracer> m_BorderTracer;
	std::unique_ptr<CRiverTracer> m_RiverTracer;
	int m_SelectedProvince = -1;
	CResourceRef<CVertexBuffer> m_BaseVertexBuffer;
	CResourceRef<CIndexBuffer> m_BaseIndexBuffer;
	CResourceRef<CVertexBuffer> m_HeightBuffers[HEIGHT_LEVELS];
	int m_BlockColumns = 0;
	int m_BlockRows = 0;
	std::vector<std::int8_t> m_BlockSteps;
	std::vector<std::uint8_t> m_BlockEdges;
	// Squared distances of the blocks from the eye, then the minima of 2 x 2, 4 x 4, 8 x 8 and 16 x 16 blocks.
	std::vector<float> m_Pyramid[HEIGHT_LEVELS];
	// The lowest map height of each block's cells and far edges, made on the first snapshot.
	std::vector<float> m_BlockLowest;
	CMapTextureSet m_TextureSet;
	int m_SecondaryColorMode = 0;
	int m_ProvinceColorMode = 13;
};
