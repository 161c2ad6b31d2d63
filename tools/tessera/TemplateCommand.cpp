// template: a form's data template file and field listing, written by the
// document's own routines as the designer's Create Data Template File does.
#include "designer/document/DataTemplateFile.h"
#include "designer/document/DesignDoc.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/DocumentFiles.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace cli {

namespace {

const char* const templateUsage = R"(usage: tessera template FORM.tsw -o OUT.tf

Writes the form's data fields (text and barcode), in field number order, as
the data template file OUT.tf, and beside it the field listing OUT.txt that
numbers them with their I.D.s.
)";

} // namespace

// Loads the form into a document, which then writes the template and, after it, the listing. Each
// step returns at its first failure, so when the listing fails the template has already been
// written.
int runTemplate(const Args& args) {
    CommandLine cmd(args, {valueOption({"o", "output"})});
    if (cmd.wantsHelp()) {
        std::fputs(templateUsage, stdout);
        return ExitOk;
    }
    auto out = cmd.value("output");
    // A parsing error takes precedence in the message; the general text is for a command line that
    // parsed but lacks the output or has no form, or more than one.
    if (!cmd.ok() || cmd.positional().size() != 1 || !out) {
        std::fputs(templateUsage, stderr);
        return fail(ExitUsage, cmd.ok() ? "template needs one form file and -o OUT.tf" : cmd.error());
    }
    // Both paths are made absolute so that the messages below name full paths.
    const std::string form = std::filesystem::absolute(cmd.positional()[0]).string();
    const std::string templatePath = std::filesystem::absolute(*out).string();

    CDesignDoc document;
    std::string error;
    if (!loadFormDocument(form, document, error))
        return fail(ExitBadInput, error);
    if (!document.writeDataTemplate(templatePath))
        return fail(ExitBadInput, "could not write " + templatePath);
    // Takes the template's path, not the listing's own; FieldListingPath gives the listing's name
    // for the messages.
    if (!document.writeFieldListing(templatePath))
        return fail(ExitBadInput, "could not write " + FieldListingPath(templatePath));
    int barcodes = 0;
    // Barcodes that are not data fields are left out, so that "of them" holds for the field count
    // printed before it. The condition as a whole adds 1 or 0.
    for (int i = 0; i < document.objectCount(); ++i)
        barcodes += document.objectAt(i).isDataField() && document.objectAt(i).isBarcode() ? 1 : 0;
    std::cout << "Data template (" << document.dataFieldCount() << " fields"
              << (barcodes ? ", " + std::to_string(barcodes) + " of them barcodes" : std::string())
              << ") written to " << templatePath << ", field listing to " << FieldListingPath(templatePath)
              << "\n";
    return ExitOk;
}

} // namespace cli
