/*
 * Turns the keyword of a ".gfx" block into a new type object through a table of maker functions.
 * The table starts with the built-in makers, and Register adds, replaces or removes entries at run
 * time. Create looks the maker up, calls it and marks the result with the keyword; the factory
 * keeps no pointer to what it made.
 */
#include "graphics/GfxTypeFactory.h"

#include <map>

#include "graphics/AnimatedMapTextType.h"
#include "graphics/AnimatedMeshType.h"
#include "graphics/AnimatedType.h"
#include "graphics/ArrowType.h"
#include "graphics/BarChartType.h"
#include "graphics/BattleArrowType.h"
#include "graphics/BillboardType.h"
#include "graphics/BitmapFont.h"
#include "graphics/CorneredTileSpriteType.h"
#include "graphics/FlareType.h"
#include "graphics/Graphics.h"
#include "graphics/LightType.h"
#include "graphics/LineChartType.h"
#include "graphics/MapInfoType.h"
#include "graphics/MapTextType.h"
#include "graphics/MeshType.h"
#include "graphics/PanelType.h"
#include "graphics/ParticleType.h"
#include "graphics/PieChartType.h"
#include "graphics/PrimitiveType.h"
#include "graphics/ProgressBar3DType.h"
#include "graphics/ProgressBarType.h"
#include "graphics/ResizeableSpriteType.h"
#include "graphics/ScrollingSpriteType.h"
#include "graphics/SpriteType.h"
#include "graphics/SystemFont.h"
#include "graphics/TextSpriteType.h"
#include "graphics/TileSpriteType.h"
#include "graphics/ZelMeshType.h"
#include "script/Keywords.h"

namespace
{
	// CLightType's constructor takes no graphics object; this wrapper gives it the signature the
	// table needs.
	CGfxType* MakeLightType(CGraphics&)
	{
		return new CLightType();
	}

	CGfxType* MakeZelMeshType(CGraphics&)
	{
		return new CZelMeshType();
	}

	// Adapts a constructor that wants the effect manager rather than the whole graphics object.
	CGfxType* MakeMeshType(CGraphics& graphics)
	{
		return new CMeshType(&graphics.GetEffectManager());
	}

	CGfxType* MakeAnimatedMeshType(CGraphics& graphics)
	{
		return new CAnimatedMeshType(&graphics.GetEffectManager(), &graphics.GetAnimationStore());
	}

	// Built at the first call, so even a Register that runs during static initialisation finds the
	// built-in makers in place. Returned by reference, so changes last.
	std::map<int, CGfxTypeFactory::Maker>& GfxTypeMakers()
	{
		// A keyword listed twice would keep its first maker. Two keywords may share one, as
		// KEYWORD_FLARETYPE and KEYWORD_GUNSMOKE do; the objects then differ by GetKeyword.
		static std::map<int, CGfxTypeFactory::Maker> makers = {{KEYWORD_LIGHTTYPE, MakeLightType}, {KEYWORD_FONT, CSystemFont::Make},
			{KEYWORD_TEXTSPRITETYPE, CTextSpriteType::Make}, {KEYWORD_PANELTYPE, CPanelType::Make}, {KEYWORD_PRIMITIVETYPE, CPrimitiveType::Make}, {KEYWORD_ZELMESH, MakeZelMeshType},
			{KEYWORD_ANIMATEDTYPE, CAnimatedType::Make}, {KEYWORD_MESHTYPE, MakeMeshType}, {KEYWORD_ANIMATEDMESHTYPE, MakeAnimatedMeshType},
			{KEYWORD_BITMAPFONT, CBitmapFont::Make}, {KEYWORD_SPRITETYPE, CSpriteType::Make},
			{KEYWORD_CORNEREDTILESPRITETYPE, CCorneredTileSpriteType::Make}, {KEYWORD_BARCHARTTYPE, CBarChartType::Make},
			{KEYWORD_LINECHARTTYPE, CLineChartType::Make}, {KEYWORD_PIECHARTTYPE, CPieChartType::Make},
			{KEYWORD_PROGRESSBARTYPE, CProgressBarType::Make}, {KEYWORD_RESIZEABLESPRITETYPE, CResizeableSpriteType::Make},
			{KEYWORD_TILESPRITETYPE, CTileSpriteType::Make}, {KEYWORD_SCROLLINGSPRITE, CScrollingSpriteType::Make},
			{KEYWORD_ARROWTYPE, CArrowType::Make}, {KEYWORD_MAPTEXTTYPE, CMapTextType::Make}, {KEYWORD_MAPINFO, CMapInfoType::Make},
			{KEYWORD_ANIMATEDMAPTEXT, CAnimatedMapTextType::Make}, {KEYWORD_BILLBOARDTYPE, CBillboardType::Make},
			{KEYWORD_PARTICLETYPE, CParticleType::Make}, {KEYWORD_BATTLEARROW, CBattleArrowType::Make}, {KEYWORD_FLARETYPE, CFlareType::Make},
			{KEYWORD_GUNSMOKE, CFlareType::Make}, {KEYWORD_PROGRESSBAR3DTYPE, CProgressBar3DType::Make}};
		return makers;
	}
}

CGfxTypeFactory::Maker CGfxTypeFactory::Register(int keyword, Maker maker)
{
	const auto found = GfxTypeMakers().find(keyword);
	// Read before the table changes, since erasing the entry would leave the iterator invalid. The
	// result can be passed back to undo the call: an earlier maker is put back, and null, for a
	// keyword that had none, removes the entry again.
	const Maker previous = found != GfxTypeMakers().end() ? found->second : nullptr;
	if (maker == nullptr)
		GfxTypeMakers().erase(keyword);
	else
		GfxTypeMakers()[keyword] = maker;
	return previous;
}

CGfxType* CGfxTypeFactory::Create(int keyword, CGraphics& graphics)
{
	const auto found = GfxTypeMakers().find(keyword);
	// An unknown keyword gives null, which the caller has to expect.
	if (found == GfxTypeMakers().end())
		return nullptr;
	CGfxType* type = found->second(graphics);
	// Set after construction, so a type's constructor still sees KEYWORD_NONE. The maker's result
	// is used unchecked here, so a registered maker must not return null.
	type->SetKeyword(keyword);
	return type;
}

bool CGfxTypeFactory::IsRegistered(int keyword)
{
	// Register erases on null instead of storing it, so being in the table is enough to have a
	// maker.
	return GfxTypeMakers().count(keyword) != 0;
}
