/*
 * Turns a model file into drawable parts and answers view, ray and height queries about it. Load
 * reads and scales the mesh, makes one CMeshPart per material, measures the bounds and then puts
 * the listed textures into the parts' slots. The parts are owned here but point at the mesh held
 * in m_Mesh, so Unload deletes them before it. Render and IsVisible both decide through IsInView,
 * which uses the stored box and sphere, so the bounds must be computed again after any change of
 * the vertices.
 */
#include "graphics/MeshType.h"

#include <algorithm>
#include <cstring>

#include "core/Log.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/ModelFile.h"
#include "graphics/MeshPart.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderNames.h"
#include "graphics/StaticMeshBatch.h"
#include "graphics/Viewport.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// The six planes of the view's frustum, their normals pointing inside.
void FrustumPlanes(const SMatrix& view, const SMatrix& projection, SPlane (&planes)[6])
{
	// Bits 0, 1 and 2 of the index pick x, y and z in clip space, where z runs from 0 to 1: corner
	// 5 is (1, -1, 1).
	SVector3 clip[8];
	for (int i = 0; i < 8; ++i)
		clip[i] = {(i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f, (i & 4) != 0 ? 1.0f : 0.0f};
	SVector3 corners[8];
	TransformByInverse(MatrixMultiply(view, projection), clip, corners, 8);
	SVector3 inside;
	for (const SVector3& c : corners)
		inside = {inside.x + c.x / 8, inside.y + c.y / 8, inside.z + c.z / 8};
	// Three corners that share one coordinate span a face: 1, 3 and 5 all have x = 1. Their
	// winding does not matter, because the mean of the corners settles the sign of each plane
	// below.
	static const int FACES[6][3] = {{0, 1, 2}, {4, 5, 6}, {0, 2, 4}, {1, 3, 5}, {0, 1, 4}, {2, 3, 6}};
	for (int p = 0; p < 6; ++p)
	{
		SPlane plane = PlaneFromPoints(corners[FACES[p][0]], corners[FACES[p][1]], corners[FACES[p][2]]);
		if (plane.a * inside.x + plane.b * inside.y + plane.c * inside.z + plane.d < 0.0f)
			plane = {-plane.a, -plane.b, -plane.c, -plane.d};
		planes[p] = plane;
	}
}

float PlaneDistance(const SPlane& plane, const SVector3& p)
{
	return plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
}
}

CMeshType::CMeshType(CEffectManager* effects)
	: m_Effects(effects)
{
}

CMeshType::~CMeshType()
{
	DeleteParts();
	ReleaseTextureList();
}

void CMeshType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_XFILE:
		reader.ReadString(m_XFile);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFiles.emplace_back());
		break;
	case KEYWORD_EFFECT:
		reader.ReadString(m_Effect);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_SCALE:
		reader.ReadFloat(m_Scale);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CMeshType::Load(CGraphics* graphics)
{
	Load(graphics->GetDevice(), graphics->GetTextureManager());
}

void CMeshType::Load(CRenderDevice* device, CTextureManager& textures)
{
	// LoadMesh and ApplyTextureList both load through m_Textures, so it is set first. The list
	// comes last because it replaces slots of parts that LoadMesh has made.
	m_Textures = &textures;
	CStaticMeshBatch::InvalidateAll();
	LoadMesh(device);
	ApplyTextureList();
}

void CMeshType::LoadMesh(CRenderDevice* device)
{
	std::vector<SXMaterial> materials;
	const RenderResult result = CXMesh::LoadFromX(m_XFile, CXMesh::MESH_MANAGED, m_Mesh, materials);
	// A failed read is only logged: no parts are made, no bounds are measured, and Load still goes
	// on to the texture list.
	if (Failed(result))
	{
		CLog("meshtype", __LINE__, LOG_VANTOR_ERROR) << "Error opeing file: " << m_XFile << " [" << GetRenderResultName(result) << "]" << std::endl;
		return;
	}
	if (m_Scale != 1.0f)
	{
		// The vertices themselves are scaled, before the bounds are measured, so box and sphere
		// come out in scaled size. Only the three floats at the start of each vertex change: at
		// scale 2, (1, 2, 3) becomes (2, 4, 6).
		uint8_t* vertices = m_Mesh->LockVertexBuffer(0);
		for (uint32_t v = 0; v < m_Mesh->GetNumVertices(); ++v)
		{
			float position[3];
			uint8_t* at = vertices + static_cast<size_t>(v) * m_Mesh->GetNumBytesPerVertex();
			std::memcpy(position, at, sizeof(position));
			for (float& p : position)
				p *= m_Scale;
			std::memcpy(at, position, sizeof(position));
		}
		m_Mesh->UnlockVertexBuffer();
	}
	const std::string folder = GetFolderPart(m_XFile);
	if (!m_EffectFile.empty())
	{
		// Without a key of its own the effect is kept under its file name with forward slashes, so
		// both spellings of one path give the same key.
		if (m_Effect.empty())
		{
			m_Effect = m_EffectFile;
			std::replace(m_Effect.begin(), m_Effect.end(), '\\', '/');
		}
		const int effectIndex = LoadMeshEffect(*m_Effects, m_EffectFile, m_Effect, device);
		CShaderEffect* effect = m_Effects->GetEffect(effectIndex);
		for (size_t i = 0; i < materials.size(); ++i)
			m_Parts.push_back(new CMeshPart(m_Mesh.get(), static_cast<int>(i), materials[i], m_Textures, effect, effectIndex, folder));
	}
	else
		for (size_t i = 0; i < materials.size(); ++i)
			m_Parts.push_back(new CMeshPart(m_Mesh.get(), static_cast<int>(i), materials[i], m_Textures, folder));
	ComputeBoundingBox();
	ComputeBoundingSphere();
}

void CMeshType::ApplyTextureList()
{
	ReleaseTextureList();
	for (size_t k = 0; k < m_TextureFiles.size(); ++k)
	{
		// The type keeps one reference per file, and every part needs another because
		// SetTextureSlot takes it over: two files and three parts make eight loads. Files past the
		// fourth are loaded but reach no slot.
		m_TextureIndices.push_back(m_Textures->LoadTexture(m_TextureFiles[k], true, false));
		if (k >= CMeshPart::TEXTURE_SLOTS)
			continue;
		for (CMeshPart* part : m_Parts)
			part->SetTextureSlot(static_cast<int>(k), m_Textures->LoadTexture(m_TextureFiles[k], true, false));
	}
}

void CMeshType::ReleaseTextureList()
{
	// A negative index holds no texture. If Load never ran, the list is empty and the null
	// m_Textures is not touched.
	for (int index : m_TextureIndices)
		if (index >= 0)
			m_Textures->ReleaseTexture(index);
	m_TextureIndices.clear();
}

void CMeshType::DeleteParts()
{
	for (CMeshPart* part : m_Parts)
		delete part;
	m_Parts.clear();
}

void CMeshType::Unload(CGraphics*)
{
	CStaticMeshBatch::InvalidateAll();
	DeleteParts();
	ReleaseTextureList();
	m_Mesh.reset();
	// Lets the parts of the next load be registered again.
	m_PartsRegistered = false;
}

void CMeshType::ComputeBoundingBox()
{
	if (m_Mesh == nullptr)
		return;
	SVector3 low;
	SVector3 high;
	m_Mesh->ComputeBoundingBox(low, high);
	m_BoxMin = {low.x, low.y, low.z, 0.0f};
	m_BoxMax = {high.x, high.y, high.z, 0.0f};
}

void CMeshType::ComputeBoundingSphere()
{
	if (m_Mesh == nullptr)
		return;
	SVector3 centre;
	m_Mesh->ComputeBoundingSphere(centre, m_SphereRadius);
	m_SphereCentre = {centre.x, centre.y, centre.z, 0.0f};
}

void CMeshType::RegisterParts(std::vector<CMeshPart*>& list)
{
	// The list receives borrowed pointers, which are valid only until Unload or the end of the
	// type.
	if (m_PartsRegistered)
		return;
	m_PartsRegistered = true;
	list.insert(list.end(), m_Parts.begin(), m_Parts.end());
}

float CMeshType::IntersectRay(const SVector3& origin, const SVector3& direction, bool) const
{
	float distance = 0.0f;
	return m_Mesh != nullptr && m_Mesh->Intersect(origin, direction, distance) ? distance : -1.0f;
}

float CMeshType::GetHeightAt(float x, float z) const
{
	if (m_Mesh == nullptr || m_Parts.empty())
		return -1.0f;
	// Squared distances are enough to compare. The start value limits the search to about 65536
	// units around the point; with no vertex that near, the result stays -1.
	double best = 4294967295.0;
	float height = -1.0f;
	for (uint32_t v = 0; v < m_Mesh->GetNumVertices(); ++v)
	{
		const SVector3 p = m_Mesh->GetPosition(v);
		const double dx = static_cast<double>(x) - p.x;
		const double dz = static_cast<double>(z) - p.z;
		const double distance = dx * dx + dz * dz;
		if (distance <= best)
		{
			best = distance;
			height = p.y;
		}
	}
	return height;
}

bool CMeshType::IsInView(const SMatrix& world, const SMatrix& view, const SMatrix& projection) const
{
	// Every object of a scene is tested against the same view: the planes are made again only when it changes.
	struct SFrustumCache
	{
		SMatrix view;
		SMatrix projection;
		SPlane planes[6];
		// Keeps a first call whose matrices happen to equal the initial ones from using unfilled
		// planes.
		bool made = false;
	};
	thread_local SFrustumCache cache;
	const auto same = [](const SMatrix& a, const SMatrix& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; };
	if (!cache.made || !same(cache.view, view) || !same(cache.projection, projection))
	{
		FrustumPlanes(view, projection, cache.planes);
		cache.view = view;
		cache.projection = projection;
		cache.made = true;
	}
	const SPlane (&planes)[6] = cache.planes;
	const SVector3 centre = TransformCoord({m_SphereCentre.x, m_SphereCentre.y, m_SphereCentre.z}, world);
	const SVector3 low = TransformCoord({m_BoxMin.x, m_BoxMin.y, m_BoxMin.z}, world);
	const SVector3 high = TransformCoord({m_BoxMax.x, m_BoxMax.y, m_BoxMax.z}, world);
	for (const SPlane& plane : planes)
	{
		// One plane is enough to reject: with radius 5, a centre 6 behind it is out. This needs
		// planes with unit normals, since the distance is compared with a length.
		if (PlaneDistance(plane, centre) < -m_SphereRadius)
			return false;
		bool outside = true;
		// The bits of i mix the coordinates of the two placed points into eight corners. The first
		// one in front of the plane ends the loop; a corner exactly on it counts as outside.
		for (int i = 0; i < 8 && outside; ++i)
			outside = PlaneDistance(plane, {(i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y, (i & 4) != 0 ? high.z : low.z}) <= 0.0f;
		if (outside)
			return false;
	}
	// Passing every plane does not prove an overlap: a large shape beside an edge of the frustum
	// can still count as in view.
	return true;
}

bool CMeshType::IsVisible(const SMatrix& world, const CViewport* viewport) const
{
	if (viewport == nullptr)
		return true;
	const CCamera& camera = viewport->GetCamera();
	return IsInView(world, camera.GetViewMatrix(), camera.GetProjectionMatrix());
}

void CMeshType::Render(CGraphics*, CRenderDevice* device, const SMatrix* world, float, int16_t)
{
	if (device == nullptr)
		return;
	const SMatrix placed = world != nullptr ? *world : SMatrix();
	if (!IsInView(placed, device->GetTransform(TRANSFORM_VIEW), device->GetTransform(TRANSFORM_PROJECTION)))
		return;
	device->SetTransform(TRANSFORM_WORLD, placed);
	for (CMeshPart* part : m_Parts)
		part->RenderFixed(*device);
}

void CMeshType::DrawShadowGeometry(CRenderDevice* device)
{
	if (m_Mesh == nullptr || device == nullptr)
		return;
	for (const SAttributeRange& range : m_Mesh->GetAttributeTable())
		m_Mesh->DrawSubset(device, range.attributeId);
}
