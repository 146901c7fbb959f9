// Reads a purchase order, changes it and writes it back, through classes of the shape the
// generator's C++ code has (purchase_order.h), then reads what it wrote to check it. It uses
// the narrow runtime (BvXmlLib5), whose strings are UTF-8 std::strings.
//   po-example IN.xml OUT.xml
#include <cstdio>

#include "bvxmllib5/bv_exception.h"
#include "purchase_order.h"

using namespace BvXmlLib5;
using namespace PurchaseOrders;

namespace {

CDecimal Total(const CPurchaseOrder& order) {
    CDecimal total;
    const CItemCol& items = *order.m_items->m_item;
    for (std::int32_t i = 0; i < items.GetCount(); ++i) {
        const CItem& item = *items.Item(i);
        total = total + item.m_price * CDecimal(item.m_quantity);
    }
    return total;
}

void Print(const char* what, const CPurchaseOrder& order) {
    std::printf("%s: order of %s for %s, %d items, total %s, status %s\n", what,
                order.m_orderDate.ToString().c_str(), order.m_shipTo->m_name.c_str(),
                static_cast<int>(order.m_items->m_item->GetCount()), Total(order).ToString().c_str(),
                order.m_status == OrderStatus_shipped ? "shipped" : "open");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: po-example IN.xml OUT.xml\n");
        return 2;
    }
    int status = 0;
    try {
        CSmartPtr<CPurchaseOrder> order(new CPurchaseOrder());
        order->FromXmlFile(argv[1]);
        Print("read", *order);

        // Ship it, with one more item and a card instead of the invoice.
        order->m_hasStatus = true;
        order->m_status = OrderStatus_shipped;
        CSmartPtr<CItem> item(new CItem());
        item->m_partNum = BV_T("133-BX");
        item->m_productName = BV_T("Garden hose");
        item->m_quantity = CBigInteger(BV_T("3"));
        item->m_price = CDecimal(BV_T("12.50"));
        order->m_items->m_item->Add(item);
        CSmartPtr<CCardPayment> card(new CCardPayment());
        card->m_number = BV_T("4111 1111 1111 1111");
        card->m_hasKind = true;
        card->m_kind = CardKind_visa;
        order->m_payment = new CPayment();
        order->m_payment->SetCard(card);
        order->ToXmlFile(argv[2]);
        Print("wrote", *order);

        CSmartPtr<CPurchaseOrder> again(new CPurchaseOrder());
        again->FromXmlFile(argv[2]);
        Print("read back", *again);
        if (again->m_items->m_item->GetCount() != order->m_items->m_item->GetCount() ||
            !(Total(*again) == Total(*order)) || again->m_status != OrderStatus_shipped ||
            again->m_payment->m_card == nullptr || again->m_payment->m_card->m_number != card->m_number) {
            std::fprintf(stderr, "po-example: %s does not read back as written\n", argv[2]);
            status = 1;
        }
    } catch (const CBvException& e) {
        std::fprintf(stderr, "po-example: %s\n", e.GetFullMessage().c_str());
        status = 1;
    }
    FreeMetaData();
    return status;
}
