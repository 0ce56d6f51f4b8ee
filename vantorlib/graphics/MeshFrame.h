// One frame of an ".x" model's hierarchy: its matrix relative to its parent, the matrix placing it in the world
// for the object drawn last, its meshes, and its sibling and first child.
#pragma once

#include <memory>
#include <string>

#include "core/Matrix.h"
#include "graphics/MeshContainer.h"

class CMeshFrame
{
public:
	// The frame of that name in this frame's subtree or its siblings' subtrees; null when none.
	CMeshFrame* Find(const std::string& frameName);

	std::string name;
	SMatrix transformation;
	SMatrix combined;
	std::unique_ptr<CMeshContainer> meshContainer;
	std::unique_ptr<CMeshFrame> sibling;
	std::unique_ptr<CMeshFrame> firstChild;
};
