/*
 * Skins a mesh in two ways, both fed by a table of influences per vertex that the constructor
 * builds from the bones' own lists. ConvertToBlendedMesh sorts triangles into combinations of few
 * enough bones, copies the vertices for each combination and writes their weights by slot, leaving
 * the matrices to be applied when the mesh is drawn. UpdateSkinnedMesh applies the matrices itself
 * and writes moved positions and normals into a target mesh. Neither changes the table or the
 * source, so one skin can serve repeated calls.
 */
#include "graphics/SkinInfo.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "graphics/XMesh.h"

namespace
{
// The vertex format of blended meshes: position, four blend weights, normal, one texture coordinate pair.
constexpr uint32_t BLENDED_FVF = FVF_XYZB4 | FVF_NORMAL | FVF_TEX1;
// The weights are written as four floats straight after the position, so this must agree with the
// vertex format above.
constexpr uint32_t MAX_BLEND_WEIGHTS = 4;

SVector3 ReadSkinVector(const uint8_t* at)
{
	SVector3 v;
	std::memcpy(&v, at, sizeof(v));
	return v;
}

void WriteSkinVector(uint8_t* at, const SVector3& v)
{
	std::memcpy(at, &v, sizeof(v));
}

// Adds weight x (v, w) x m to the sum.
void AddTransformed(double (&sum)[3], const SVector3& v, float w, const SMatrix& m, float weight)
{
	// Row 3 of the matrix is the translation: w is 1 for a position, which takes it, and 0 for a
	// normal, which must only turn.
	for (int column = 0; column < 3; ++column)
		sum[column] += weight * (v.x * m.m[0][column] + v.y * m.m[1][column] + v.z * m.m[2][column] + w * m.m[3][column]);
}
}

// Turns the lists round, from vertices per bone to bones per vertex. Where a bone's two lists
// differ in length the shorter one counts, and zero weights are dropped so that they use up no
// slot in a combination.
CSkinInfo::CSkinInfo(uint32_t vertexCount, std::vector<SBone> bones)
	: m_Bones(std::move(bones))
	, m_Influences(vertexCount)
{
	for (uint32_t bone = 0; bone < m_Bones.size(); ++bone)
	{
		const SBone& b = m_Bones[bone];
		for (size_t i = 0; i < b.vertices.size() && i < b.weights.size(); ++i)
			if (b.vertices[i] < vertexCount && b.weights[i] != 0.0f)
				m_Influences[b.vertices[i]].push_back({bone, b.weights[i]});
	}
}

// Bones come in the order they are first met, corner by corner; that order becomes the slot order
// of a combination the triangle opens. A corner beyond the influence table adds nothing.
std::vector<uint32_t> CSkinInfo::FaceBones(const CXMesh& mesh, uint32_t face) const
{
	std::vector<uint32_t> bones;
	for (int corner = 0; corner < 3; ++corner)
	{
		const uint32_t vertex = mesh.GetIndices()[face * 3 + corner];
		if (vertex >= m_Influences.size())
			continue;
		for (const SInfluence& influence : m_Influences[vertex])
			if (std::find(bones.begin(), bones.end(), influence.bone) == bones.end())
				bones.push_back(influence.bone);
	}
	return bones;
}

RenderResult CSkinInfo::ConvertToBlendedMesh(const CXMesh& source, uint32_t options, uint32_t influenceLimit, uint32_t& maxFaceInfluences,
	std::vector<SBoneCombination>& combinations, std::unique_ptr<CXMesh>& blended) const
{
	const uint32_t faces = source.GetNumFaces();
	std::vector<std::vector<uint32_t>> faceBones(faces);
	// Starting at 1 gives even a mesh without influences one slot.
	maxFaceInfluences = 1;
	for (uint32_t f = 0; f < faces; ++f)
	{
		faceBones[f] = FaceBones(source, f);
		maxFaceInfluences = std::max(maxFaceInfluences, static_cast<uint32_t>(faceBones[f].size()));
	}
	// Refused before the combinations or the blended mesh are touched; only maxFaceInfluences has
	// been written, so the caller can see how many were needed.
	if (maxFaceInfluences > std::min(influenceLimit, MAX_BLEND_WEIGHTS))
		return RESULT_TOO_MANY_INFLUENCES;

	// Triangles in order, a new combination wherever the bones would not fit the slots.
	combinations.clear();
	std::vector<uint32_t> order;
	for (const SAttributeRange& range : source.GetAttributeTable())
	{
		// Closed anew for each range, so that no combination spans two attributes.
		bool open = false;
		for (uint32_t f = range.faceStart; f < range.faceStart + range.faceCount; ++f)
		{
			if (open)
			{
				// Merged in a copy, so that a triangle that does not fit leaves the last
				// combination as it was. With a limit of 2, triangles moved by {0}, {1} and {1, 2}
				// give the combinations {0, 1} and {1, 2}: the third triangle would have made
				// three bones.
				std::vector<uint32_t> merged = combinations.back().boneIds;
				for (uint32_t bone : faceBones[f])
					if (std::find(merged.begin(), merged.end(), bone) == merged.end())
						merged.push_back(bone);
				open = merged.size() <= maxFaceInfluences;
				if (open)
					combinations.back().boneIds = std::move(merged);
			}
			// A triangle's own bones fit a new combination, since the limit is the largest count
			// found on one triangle.
			if (!open)
				combinations.push_back({range.attributeId, static_cast<uint32_t>(order.size()), 0, 0, 0, faceBones[f]});
			open = true;
			++combinations.back().faceCount;
			order.push_back(f);
		}
	}

	// Each combination gets its own copies of its vertices, weighted by its slots.
	std::vector<uint32_t> sourceOf;
	// These count through the new vertices of the whole mesh, not from each combination's
	// vertexStart.
	std::vector<uint32_t> indices;
	for (SBoneCombination& combination : combinations)
	{
		combination.vertexStart = static_cast<uint32_t>(sourceOf.size());
		// Fresh for each combination: a vertex used by two of them is copied twice, because the
		// same slot may mean another bone in each. Within one combination the corners share a
		// single copy.
		std::map<uint32_t, uint32_t> copies;
		for (uint32_t i = 0; i < combination.faceCount; ++i)
			for (int corner = 0; corner < 3; ++corner)
			{
				const uint32_t vertex = source.GetIndices()[order[combination.faceStart + i] * 3 + corner];
				const auto [at, added] = copies.emplace(vertex, static_cast<uint32_t>(sourceOf.size()));
				if (added)
					sourceOf.push_back(vertex);
				indices.push_back(at->second);
			}
		combination.vertexCount = static_cast<uint32_t>(sourceOf.size()) - combination.vertexStart;
		// Padded only now, as the merging above compares the number of real bones with the limit.
		combination.boneIds.resize(maxFaceInfluences, SBoneCombination::NO_BONE);
	}

	blended = std::make_unique<CXMesh>(options, BLENDED_FVF, static_cast<uint32_t>(sourceOf.size()), faces);
	uint8_t* to = blended->LockVertexBuffer(0);
	const uint8_t* from = source.GetVertices();
	const uint32_t fromStride = source.GetNumBytesPerVertex();
	const uint32_t toStride = blended->GetNumBytesPerVertex();
	std::vector<SAttributeRange> table;
	for (uint32_t c = 0; c < combinations.size(); ++c)
	{
		const SBoneCombination& combination = combinations[c];
		for (uint32_t v = combination.vertexStart; v < combination.vertexStart + combination.vertexCount; ++v)
		{
			const uint8_t* vertex = from + static_cast<size_t>(sourceOf[v]) * fromStride;
			uint8_t* out = to + static_cast<size_t>(v) * toStride;
			std::memcpy(out, vertex, 12);
			float weights[MAX_BLEND_WEIGHTS] = {};
			// Finds the slot each influence's bone has in this combination. With slots {4, 7}, a
			// vertex moved by bone 7 alone gets the weights 0, 1, 0, 0. A bone that lists the
			// vertex twice has its weights added up.
			for (const SInfluence& influence : m_Influences[sourceOf[v]])
				for (uint32_t slot = 0; slot < maxFaceInfluences; ++slot)
					if (combination.boneIds[slot] == influence.bone)
						weights[slot] += influence.weight;
			std::memcpy(out + 12, weights, sizeof(weights));
			std::memcpy(out + CXMesh::NormalOffset(BLENDED_FVF), vertex + CXMesh::NormalOffset(source.GetFVF()), 12);
			if (CXMesh::TexCoordOffset(source.GetFVF()) >= 0)
				std::memcpy(out + CXMesh::TexCoordOffset(BLENDED_FVF), vertex + CXMesh::TexCoordOffset(source.GetFVF()), 8);
		}
		// The attribute is the combination's index, so drawing subset c needs the matrices of
		// combinations[c].boneIds; the source's attribute stays in attributeId.
		table.push_back({c, combination.faceStart, combination.faceCount, combination.vertexStart, combination.vertexCount});
		std::fill_n(blended->GetAttributes().begin() + combination.faceStart, combination.faceCount, c);
	}
	blended->GetIndices() = std::move(indices);
	blended->SetAttributeTable(std::move(table));
	return RESULT_OK;
}

// The transforms are indexed by bone number, so there must be one for every bone. Weights are used
// as given: they should add up to 1, or the vertex is drawn towards the origin or pushed away from
// it.
void CSkinInfo::UpdateSkinnedMesh(const SMatrix* boneTransforms, const CXMesh& source, CXMesh& target) const
{
	const uint32_t vertices = std::min({source.GetNumVertices(), target.GetNumVertices(), static_cast<uint32_t>(m_Influences.size())});
	const int fromNormal = CXMesh::NormalOffset(source.GetFVF());
	const int toNormal = CXMesh::NormalOffset(target.GetFVF());
	const uint8_t* from = source.GetVertices();
	uint8_t* to = target.LockVertexBuffer(0);
	for (uint32_t v = 0; v < vertices; ++v)
	{
		const uint8_t* in = from + static_cast<size_t>(v) * source.GetNumBytesPerVertex();
		uint8_t* out = to + static_cast<size_t>(v) * target.GetNumBytesPerVertex();
		const SVector3 position = ReadSkinVector(in);
		const SVector3 normal = fromNormal >= 0 ? ReadSkinVector(in + fromNormal) : SVector3();
		// Without this case the empty sums would put the vertex at the origin.
		if (m_Influences[v].empty())
		{
			WriteSkinVector(out, position);
			if (fromNormal >= 0 && toNormal >= 0)
				WriteSkinVector(out + toNormal, normal);
			continue;
		}
		double p[3] = {};
		double n[3] = {};
		for (const SInfluence& influence : m_Influences[v])
		{
			AddTransformed(p, position, 1.0f, boneTransforms[influence.bone], influence.weight);
			AddTransformed(n, normal, 0.0f, boneTransforms[influence.bone], influence.weight);
		}
		WriteSkinVector(out, {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
		if (fromNormal >= 0 && toNormal >= 0)
			WriteSkinVector(out + toNormal, {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
	}
	target.UnlockVertexBuffer();
}
