// What the code loader reads of a shared object image before mapping it: the headers, a
// named section, the symbol tables and the libraries it needs. Every offset is checked against
// the image, so a damaged or hostile image gives a problem text, never a read out of bounds.
#pragma once

#include <elf.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class ElfImage {
public:
    explicit ElfImage(std::span<const uint8_t> image) : m_image(image) {}

    // Why the image is not a whole shared object for this host, or empty when it is. Every other
    // call is only valid after this one found nothing.
    std::string Problem();

    // Whether the image has section headers: without them nothing below can be read and the
    // dynamic loader decides alone.
    bool HasSections() const { return m_header.e_shnum > 0; }

    // The bytes of the named section, without trailing zeros; none without such a section.
    std::optional<std::string> Section(std::string_view wanted) const;

    // Why the dynamic symbol table does not export the function symbol, or empty when it does or
    // when the image has no section headers to tell.
    std::string ExportProblem(std::string_view symbol) const;

    struct Symbol {
        std::string_view name;  // without a version suffix
        const Elf64_Sym& entry;
    };
    using SymbolVisitor = std::function<void(const Symbol&)>;
    // Visits every named entry of the dynamic symbol table (dynamic) or of the full symbol table;
    // returns why the table cannot be read, or empty (also when the image has no such table).
    std::string VisitSymbols(bool dynamic, const SymbolVisitor& visit) const;

    // Whether the entry defines a data object that stays writable once the image is loaded:
    // thread-local data, or an object in a writable section outside the range made read-only
    // after relocation. Functions, constants, vtables and type information are not.
    bool DefinesMutableData(const Elf64_Sym& entry) const;

    // The libraries the image names as needed; none when it has no readable dynamic section.
    std::vector<std::string> NeededLibraries() const;

private:
    bool Within(uint64_t offset, uint64_t size) const {
        return offset <= m_image.size() && size <= m_image.size() - offset;
    }
    Elf64_Shdr SectionHeader(uint16_t index) const;
    Elf64_Phdr SegmentHeader(uint16_t index) const;
    std::string_view StringAt(const Elf64_Shdr& table, uint64_t offset) const;
    bool InReadOnlyAfterRelocation(uint64_t address) const;

    std::span<const uint8_t> m_image;
    Elf64_Ehdr m_header{};
};

}  // namespace kx
