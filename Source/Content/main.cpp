// Writes the templates, figures and pictures of an installation. The build runs it.

#include "Content/examples/Examples.h"
#include "Content/figures/Galleries.h"
#include "Content/pictures/Artwork.h"
#include "Content/pictures/PictureLibrary.h"
#include "Content/projects/TemplateProjects.h"
#include "Content/projects/WindowTemplates.h"
#include "Content/templates/Templates.h"
#include "Platform/Folders.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        qCritical("Usage: ContentWriter <folder of the installation>");
        return EXIT_FAILURE;
    }
    SetProgramFolder(arguments[1]);

    try {
        // Parts that serve every model are made for the first one, which shows all colours.
        const std::unique_ptr<CHstyProject> workshop = content::BeginProject(content::ListModels().at(0));
        content::WriteTemplates();
        content::WriteGalleries();
        content::WritePictureLibrary();
        content::WriteWindowTemplates();
        content::WriteArtwork();
        content::WriteTemplateProjects();
        content::WriteExamples();
    } catch (const std::exception& error) {
        qCritical("%s", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
