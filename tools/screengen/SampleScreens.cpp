/*
 * Keeps one table of the sample world's pictures, from which both the list of file names and the
 * writing are made, so a picture added there turns up in both. Writing goes through the table in
 * order: paint a canvas, take its RGBA bytes, encode them in the entry's format and write the
 * file. The first file that cannot be written ends the run, and those before it stay on disk.
 */
#include "SampleScreens.h"

#include "LoadingScenes.h"
#include "MenuArt.h"
#include "ScreenFileWriter.h"
#include "TextPainter.h"

#include <filesystem>
#include <functional>

namespace
{
struct SScreenPicture
{
	std::string file;
	// An opaque painting is written as DXT1, which loads without decoding; a picture with clear parts as a PNG.
	bool compressed;
	std::function<CCanvas(const std::string& faceFolder)> paint;
};

// Builds the table afresh on each call; nothing is painted until an entry's paint is called, so
// listing the names stays cheap.
std::vector<SScreenPicture> ScreenPictures()
{
	std::vector<SScreenPicture> pictures = {
		{"loadingscreens/a_meridian.dds", true, [](const std::string&) { return PaintCoastAtDusk(); }},
		{"loadingscreens/b_harbour.dds", true, [](const std::string&) { return PaintHarbourAtDawn(); }},
		{"loadingscreens/c_straits.dds", true, [](const std::string&) { return PaintStraitsBattle(); }},
		{"interface/mainmenu_backdrop.dds", true, [](const std::string&) { return PaintMenuBackdrop(); }},
		{"interface/title_talvora.png", false, [](const std::string& faces) { return PaintTitle(faces); }},
	};
	// column is captured by value because the function runs after the loop has ended, when a
	// reference to it would dangle.
	for (int column = 0; column < LANGUAGE_COUNT; ++column)
		pictures.push_back({"languages/" + LanguageCardName(column), false, [column](const std::string& faces) { return PaintLanguageCard(column, faces); }});
	return pictures;
}
}

std::vector<std::string> GetSampleScreenFiles()
{
	std::vector<std::string> files;
	for (const SScreenPicture& picture : ScreenPictures())
		files.push_back(picture.file);
	return files;
}

bool WriteSampleScreens(const std::string& gfxFolder, const std::string& faceFolder, std::string& error)
{
	// Tried before the first painting, so a folder without this face leaves no pictures or
	// sub-folders behind.
	if (!CTextPainter(faceFolder + "/DejaVuSerif-Bold.ttf", 12).IsOpen())
	{
		error = "cannot open the face " + faceFolder + "/DejaVuSerif-Bold.ttf";
		return false;
	}
	for (const SScreenPicture& picture : ScreenPictures())
	{
		const std::filesystem::path path = std::filesystem::path(gfxFolder) / picture.file;
		std::filesystem::create_directories(path.parent_path());
		const CCanvas canvas = picture.paint(faceFolder);
		const std::vector<uint8_t> rgba = canvas.ToRgba();
		const std::vector<uint8_t> bytes = picture.compressed ? CScreenFileWriter::EncodeDxt1Dds(rgba, canvas.Width(), canvas.Height())
															  : CScreenFileWriter::EncodePng(rgba, canvas.Width(), canvas.Height());
		if (!CScreenFileWriter::WriteFile(path.string(), bytes, error))
			return false;
	}
	return true;
}
