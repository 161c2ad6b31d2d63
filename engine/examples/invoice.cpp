// invoice: a C++ program that makes a one-page invoice PDF through rvdll.hpp.
//
//   c++ -std=c++20 invoice.cpp $(pkg-config --cflags --libs rvdll) -o invoice
//   ./invoice [invoice.pdf]
#include <cstdio>
#include <rvdll.hpp>
#include <string>

namespace {

struct Item {
    const char* description;
    int quantity;
    // Price of one unit in whole cents, so 3850 stands for 38.50.
    int cents;
};

// Formats whole cents with integer division and remainder, so no rounding enters the amount. The
// two-digit padding keeps small remainders right: 1205 gives "12.05". Expects a non-negative
// amount, because the remainder takes the sign of the dividend.
std::string Money(long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "invoice.pdf";
    const Item items[] = {{"Continuous forms, 3-part", 4, 3850}, {"Window envelopes C5", 10, 475}};
    try {
        rvdll::Document doc("Invoice");
        rvdll::Page page = doc.AddPage({.title = "Invoice 2026-0001"});
        page.FaceColor(rvdll::Rgb(0, 32, 96)).EdgeColor(rvdll::Rgb(0, 32, 96));
        page.FillRectangle(0.5f, 0.5f, 8.0f, 1.3f);
        // Text is drawn in the line colour, so the heading needs white on the dark band and the
        // colour goes back to black before the items and their rules.
        page.LineColor(rvdll::Rgb(255, 255, 255)).Font(28.0f, "Liberation Sans", rvdll::Weight::Bold);
        page.Text(0.8f, 1.05f, "INVOICE", {.width = 4.0f});
        page.LineColor(rvdll::Rgb(0, 0, 0)).Font(11.0f, "Liberation Sans");

        float y = 2.0f;
        long total = 0;
        for (const Item& item : items) {
            // Widened before the multiplication so the product is formed in long: 4 x 3850 = 15400
            // and 10 x 475 = 4750, which makes the total 20150, printed as "201.50".
            const long amount = static_cast<long>(item.quantity) * item.cents;
            total += amount;
            page.Text(0.6f, y, item.description, {.width = 4.3f});
            page.Text(5.0f, y, std::to_string(item.quantity),
                      {.width = 0.8f, .justify = rvdll::Justify::Right});
            page.Text(6.9f, y, Money(amount), {.width = 1.0f, .justify = rvdll::Justify::Right});
            page.LineWeight(1).Line(0.5f, y + 0.07f, 8.0f, y + 0.07f);
            y += 0.25f;
        }
        page.Font(12.0f, "Liberation Sans", rvdll::Weight::Bold);
        page.Text(5.0f, y + 0.3f, "Total", {.width = 0.8f, .justify = rvdll::Justify::Right});
        // The field ends at 6.4 + 1.5 = 7.9 inches, the same right edge as the item amounts (6.9 +
        // 1.0), so the figures line up.
        page.Text(6.4f, y + 0.3f, Money(total), {.width = 1.5f, .justify = rvdll::Justify::Right});
        doc.SavePdf(output);
    } catch (const rvdll::Error& error) {
        std::fprintf(stderr, "invoice: %s\n", error.what());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}
