/*
 * Draws and picks a unit square that is turned against the view on each Render. The constructor
 * builds two versions of the square, a triangle strip for the tint and a textured primitive, and
 * the destructor deletes both. Render stores the turn in m_Orientation, SetWorldFromParent puts it
 * into the world matrix, and HitTest reads that matrix, so picking follows the turn of an earlier
 * Render. The panels share a count and one white texture slot.
 */
#include "graphics/PanelEntity.h"

#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/TexturedPrimitive.h"
#include "graphics/TextureManager.h"
#include "graphics/TriangleStrip.h"
#include "graphics/XMesh.h"

namespace
{
	const char PANEL_WHITE_TEXTURE[] = "gfx/white.tga";
	// The panels alive: the first takes the white texture, the last gives back the slot it got.
	int g_LivePanels = 0;
	int g_PanelWhiteSlot = -1;

	// The square's corners A, B, C, D.
	const SVector3 PANEL_CORNERS[4] = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
	// v runs down the texture, so the corners at y = 1 take v = 0, its top edge.
	const float PANEL_UV[4][2] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
	// The two triangles A B C and C B D.
	const int PANEL_TRIANGLES[6] = {0, 1, 2, 2, 1, 3};
}

CPanelEntity::CPanelEntity(CObjectType* type, CGraphics& graphics, const std::string& textureFile, CTextureManager& textures)
	: CGfxEntity(type)
	, m_Textures(textures)
{
	std::vector<std::vector<float>> coordinates;
	// The list shares no vertices, so four corners become six points, in the order A B C C B D.
	for (int corner : PANEL_TRIANGLES)
	{
		m_Points.push_back(PANEL_CORNERS[corner]);
		coordinates.push_back({PANEL_UV[corner][0], PANEL_UV[corner][1], 0.0f, 0.0f});
	}
	const std::vector<SVector3> normals(m_Points.size(), SVector3{0.0f, 0.0f, -1.0f});
	m_Primitive = graphics.CreatePrimitive(m_Points, normals, SMatrix(), 0xFFFFFFFF, textureFile, std::string(), coordinates);
	const std::vector<SVector3> strip(std::begin(PANEL_CORNERS), std::end(PANEL_CORNERS));
	const std::vector<float> stripCoordinates(&PANEL_UV[0][0], &PANEL_UV[0][0] + 8);
	m_Strip = graphics.CreateTriangleStrip(strip, &stripCoordinates, SMatrix(), nullptr);
	// Later panels take no reference of their own. The slot is global, so the panels must share
	// one texture manager for the last one to release it.
	if (g_LivePanels == 0)
		g_PanelWhiteSlot = m_Textures.LoadTexture(PANEL_WHITE_TEXTURE, true, false);
	++g_LivePanels;
}

CPanelEntity::~CPanelEntity()
{
	delete m_Primitive;
	delete m_Strip;
	if (--g_LivePanels == 0 && g_PanelWhiteSlot >= 0)
		m_Textures.ReleaseTexture(g_PanelWhiteSlot);
}

void CPanelEntity::Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float, int16_t)
{
	const bool tinted = !GetColor().IsWhite();
	if (tinted)
		graphics->SetTextureFactorBlend(GetColor().ToARGB(), true, false);
	const SMatrix& view = device->GetTransform(TRANSFORM_VIEW);
	// Transposing a pure rotation inverts it, so this turn cancels the rotation of the view and
	// the square faces the camera.
	for (int row = 0; row < 4; ++row)
		for (int column = 0; column < 4; ++column)
			m_Orientation.m[row][column] = view.m[column][row];
	// The transpose moved the view's translation row into this column. A view translation of (5,
	// 0, 10) would leave 5 and 10 here and distort the square.
	m_Orientation.m[0][3] = m_Orientation.m[1][3] = m_Orientation.m[2][3] = 0.0f;
	// The turn comes first, so the square rotates about its own origin and is then placed by the
	// world matrix. Without a world matrix the device keeps the transform it has.
	if (world != nullptr)
		device->SetTransform(TRANSFORM_WORLD, MatrixMultiply(m_Orientation, *world));
	if (m_Strip != nullptr)
		m_Strip->Draw(*device);
	// Ends the tint before the textured square is drawn.
	if (tinted)
		graphics->ResetTextureStages();
	if (m_Primitive != nullptr)
		m_Primitive->Draw(*device, m_Textures);
}

float CPanelEntity::HitTest(float, float, const SMatrix* view, const SVector3& ray, bool)
{
	// Takes the ray into the panel's own space, where the corners are constants. The inverse's
	// translation row is the view's origin seen from there; without a view the ray starts at the
	// world's origin.
	const SMatrix inverse = MatrixInverse(view != nullptr ? MatrixMultiply(GetWorldMatrix(), *view) : GetWorldMatrix());
	const SVector3 origin{inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]};
	const SVector3 direction = TransformNormal(ray, inverse);
	float distance = 0.0f;
	if (IntersectTriangle(origin, direction, PANEL_CORNERS[0], PANEL_CORNERS[1], PANEL_CORNERS[2], distance))
		return distance;
	if (IntersectTriangle(origin, direction, PANEL_CORNERS[1], PANEL_CORNERS[3], PANEL_CORNERS[2], distance))
		return distance;
	return -1.0f;
}

void CPanelEntity::SetWorldFromParent(const SMatrix& parent)
{
	SetWorldMatrix(MatrixMultiply(m_Orientation, parent));
}
